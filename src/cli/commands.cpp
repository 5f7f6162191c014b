// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/lesson_text.h"
#include "data/errors.h"
#include "data/file_replacement.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "progress/survey_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace dacilo {
namespace {

constexpr const char* LessonsBackupName = "dac001.bak";

void report(QTextStream& err, const QString& file, const LessonNote& note, bool warning) {
    err << file;
    if (note.line > 0) {
        err << QStringLiteral(", linha ") << note.line;
    }
    err << QStringLiteral(": ") << (warning ? QStringLiteral("aviso: ") : QString()) << note.message
        << '\n';
}

// A data file of the program is never the target of an export.
bool isDataFile(const QString& dataDir, const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
    if (target.isEmpty()) {
        return false;
    }
    for (const QString& name :
         QDir(dataDir).entryList({QStringLiteral("*.dbx"), QStringLiteral("*.bak")}, QDir::Files)) {
        if (QFileInfo(QDir(dataDir).filePath(name)).canonicalFilePath() == target) {
            return true;
        }
    }
    return false;
}

// Writes the file whole or leaves it as it was: the text goes to a file of its own beside
// it and takes its name only once written and flushed.
bool writeWhole(const QString& file, const QByteArray& bytes, QTextStream& err) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        err << QStringLiteral("dacilo2: não foi possível gravar %1: %2\n")
                   .arg(file, out.errorString());
        return false;
    }
    return true;
}

QByteArray encodeLessons(const std::vector<TLessonRec>& lessons) {
    QByteArray bytes(qsizetype(lessons.size() * TLessonRec::Size), '\0');
    auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (const TLessonRec& lesson : lessons) {
        lesson.encode(at);
        at += TLessonRec::Size;
    }
    return bytes;
}

// Students who may already choose a lesson past the new last one keep their record; the
// teacher hears of them, since their lesson choice offers that lesson first.
void warnAboutStudentsBeyond(const QString& dataDir, int total, QTextStream& err) {
    try {
        StudentFile students(dataDir, QString::fromLatin1(StudentsFileName));
        OpenedFile opened(students);
        const std::vector<TStudentRec> all = students.readAll();
        opened.close();
        for (const TStudentRec& s : all) {
            if (s.Name != QStringLiteral("LIVRE") && s.MaxLesson > total) {
                err << QStringLiteral("aviso: %1 tinha liberada a lição %2, e agora há %3 "
                                      "lições; ao escolher a lição, escolha uma até %3\n")
                           .arg(s.Name)
                           .arg(s.MaxLesson)
                           .arg(total);
            }
        }
    } catch (const DaciloError&) {
        // No students file to look at: nothing to tell.
    }
}

QString usage() {
    return QStringLiteral(
        "Uso: dacilo2 [OPÇÃO]\n"
        "Sem opção, abre o Dacilo 2.0 com a pasta atual como pasta de dados.\n"
        "\n"
        "  --importar-licoes ARQUIVO      troca as lições (dac001.dbx) pelas do ARQUIVO,\n"
        "                                 texto UTF-8 na forma de lessons.txt; as lições\n"
        "                                 anteriores ficam em dac001.bak\n"
        "  --exportar-licoes ARQUIVO      grava as lições atuais no ARQUIVO, na mesma forma\n"
        "  --exportar-resultados ARQUIVO  grava todos os resultados (dac004.dbx) no ARQUIVO\n"
        "                                 em CSV (UTF-8, separado por vírgulas)\n"
        "  --voz                          abre a janela com a voz ligada (Som, Voz)\n"
        "  --help                         mostra este texto\n"
        "  --version                      mostra a versão\n"
        "\n"
        "Os comandos usam os arquivos de dados da pasta atual.\n");
}

// An export never writes over one of the program's own files: says so when asked to.
bool refusesDataFile(const QString& dataDir, const QString& file, QTextStream& err) {
    if (!isDataFile(dataDir, file)) {
        return false;
    }
    err << QStringLiteral("dacilo2: %1 é um arquivo de dados do Dacilo; escolha outro nome\n")
               .arg(file);
    return true;
}

// A data file that cannot be read ends the command with its error.
int dataFileError(const char* fileName, const DaciloError& e, QTextStream& err) {
    err << QStringLiteral("dacilo2: %1: %2.\n").arg(QString::fromLatin1(fileName), e.message());
    return 1;
}

} // namespace

int importLessons(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int lockWaitMs) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("dacilo2: não foi possível ler %1: %2\n")
                   .arg(file, source.errorString());
        return 1;
    }
    const LessonText text = readLessonText(source.readAll());
    source.close();
    for (const LessonNote& note : text.problems) {
        report(err, file, note, false);
    }
    for (const LessonNote& note : text.warnings) {
        report(err, file, note, true);
    }
    const QString kept = QStringLiteral("as lições de dac001.dbx ficam como estavam.\n");
    if (!text.problems.empty()) {
        err << QStringLiteral("Nada foi importado (%1 %2); ")
                   .arg(text.problems.size())
                   .arg(text.problems.size() == 1 ? QStringLiteral("problema")
                                                  : QStringLiteral("problemas"))
            << kept;
        return 1;
    }

    const QString live = dataFilePath(dataDir, QString::fromLatin1(LessonsFileName));
    try {
        // Like every command that writes, the import holds the data folder meanwhile.
        const DataFolderLock lock(dataDir, lockWaitMs);
        // The lessons in place are opened as every command opens them, which also finds
        // a missing or write-protected file before anything changes.
        LessonFile current(live);
        OpenedFile opened(current);
        opened.close();
        QFile old(live);
        if (!old.open(QIODevice::ReadOnly)) {
            throw IoError(IoError::AccessDenied);
        }
        const QByteArray oldBytes = old.readAll();
        old.close();
        replaceFile(dataFilePath(dataDir, QString::fromLatin1(LessonsBackupName)),
                    reinterpret_cast<const std::uint8_t*>(oldBytes.constData()),
                    std::size_t(oldBytes.size()));
        const QByteArray bytes = encodeLessons(text.lessons);
        replaceRecordFile(live, TLessonRec::Size,
                          std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const DaciloError& e) {
        err << QStringLiteral("dacilo2: %1: %2.\n").arg(live, e.message())
            << QStringLiteral("Nada foi importado; ") << kept;
        return 1;
    }
    out << QStringLiteral("Lições importadas: %1. As anteriores ficaram em %2.\n")
               .arg(text.lessons.size())
               .arg(QString::fromLatin1(LessonsBackupName));
    warnAboutStudentsBeyond(dataDir, int(text.lessons.size()), err);
    return 0;
}

int exportLessons(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err) {
    std::vector<TLessonRec> lessons;
    try {
        LessonFile f(dataDir, QString::fromLatin1(LessonsFileName));
        OpenedFile opened(f);
        lessons = f.readAll();
        opened.close();
    } catch (const DaciloError& e) {
        return dataFileError(LessonsFileName, e, err);
    }
    if (refusesDataFile(dataDir, file, err)) {
        return 1;
    }
    const QByteArray text = writeLessonText(lessons);
    // What the import would say of the file written: a lesson line it cannot take back
    // as it is (an empty one, say) is told now.
    for (const LessonNote& note : readLessonText(text).problems) {
        report(err, file, note, true);
    }
    if (!writeWhole(file, text, err)) {
        return 1;
    }
    out << QStringLiteral("Lições exportadas: %1, em %2.\n").arg(lessons.size()).arg(file);
    return 0;
}

QString csvField(const QString& text) {
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n')) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

QByteArray resultsCsv(const std::vector<TResultRec>& results) {
    QString text;
    text.reserve(qsizetype(64 + results.size() * 72));
    text += QStringLiteral("aluno,licao,data,velocidade,precisao,duracao_segundos,resultado\r\n");
    const QLatin1Char comma(',');
    for (const TResultRec& r : results) {
        text += csvField(r.StudentName);
        text += comma;
        text += QString::number(r.Lesson);
        text += comma;
        text += csvField(r.Date);
        text += comma;
        text += QString::number(r.Speed);
        text += comma;
        text += fixed2(r.Precision);
        text += comma;
        text += QString::number(int(r.Minutes) * 60 + int(r.Seconds));
        text += comma;
        text += csvField(r.Verdict);
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

int exportResults(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err) {
    std::vector<TResultRec> results;
    try {
        ResultFile f(dataDir, QString::fromLatin1(ResultsFileName));
        OpenedFile opened(f);
        const std::vector<std::uint8_t> bytes = f.readAllBytes();
        // Every result is asked for: a trailing piece of a record is a damaged file,
        // not one to export in part.
        if (QFileInfo(f.path()).size() != qint64(bytes.size())) {
            throw IoError(IoError::ReadBeyondEnd);
        }
        opened.close();
        results.reserve(bytes.size() / TResultRec::Size);
        for (std::size_t at = 0; at < bytes.size(); at += TResultRec::Size) {
            results.push_back(TResultRec::decode(bytes.data() + at));
        }
    } catch (const DaciloError& e) {
        return dataFileError(ResultsFileName, e, err);
    }
    if (refusesDataFile(dataDir, file, err)) {
        return 1;
    }
    if (!writeWhole(file, resultsCsv(results), err)) {
        return 1;
    }
    out << QStringLiteral("Resultados exportados: %1, em %2.\n").arg(results.size()).arg(file);
    return 0;
}

std::optional<int> runCommandLine(const QStringList& args, const QString& dataDir, QTextStream& out,
                                  QTextStream& err) {
    const QStringList withFile = {QStringLiteral("--importar-licoes"),
                                  QStringLiteral("--exportar-licoes"),
                                  QStringLiteral("--exportar-resultados")};
    const QStringList alone = {QStringLiteral("--help"), QStringLiteral("--version")};
    qsizetype at = -1;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (withFile.contains(args[i]) || alone.contains(args[i])) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        return std::nullopt; // the window, with Qt's own options as before
    }
    const QString command = args[at];
    const QString hint = QStringLiteral("Veja dacilo2 --help.\n");
    const qsizetype wanted = withFile.contains(command) ? 2 : 1;
    if (at != 0 || args.size() > wanted) {
        err << QStringLiteral("dacilo2: um comando de cada vez, sem outros argumentos\n") << hint;
        return 2;
    }
    if (args.size() < wanted || (wanted == 2 && args[1].isEmpty())) {
        err << QStringLiteral("dacilo2: falta o nome do arquivo depois de %1\n").arg(command)
            << hint;
        return 2;
    }
    if (command == QStringLiteral("--help")) {
        out << usage();
        return 0;
    }
    if (command == QStringLiteral("--version")) {
        out << QStringLiteral("Dacilo 2.0\n");
        return 0;
    }
    if (command == withFile[0]) {
        return importLessons(dataDir, args[1], out, err);
    }
    if (command == withFile[1]) {
        return exportLessons(dataDir, args[1], out, err);
    }
    return exportResults(dataDir, args[1], out, err);
}

std::optional<int> runCommandLine(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args.append(QFile::decodeName(argv[i]));
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<int> code = runCommandLine(args, QDir::currentPath(), out, err);
    out.flush();
    err.flush();
    return code;
}

} // namespace dacilo
