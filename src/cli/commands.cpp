// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/class_lab_commands.h"
#include "cli/export_file.h"
#include "cli/lesson_import.h"
#include "cli/lesson_text.h"
#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "keystats/reforco_command.h"
#include "progress/survey_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace dacilo {
namespace {

// Turns the command line into one command without a window, or into nothing, which lets the
// program open its window. runCommandLine() first offers the arguments to the class-lab commands,
// then to --reforco, and then checks its own options strictly: one command, given first, with
// exactly the arguments it takes. The exports read the whole data file, build the text in memory
// and only then write it, so a damaged data file is found before the target is touched. Reports go
// to out and err, and the exit status goes back to the caller.
QString usage() {
    QString text = QStringLiteral(
        "Uso: dacilo2 [OPÇÃO]\n"
        "Sem opção, abre a janela do Dacilo 2.0.\n"
        "\n"
        "  --importar-licoes ARQUIVO      troca as lições (dac001.dbx) pelas do ARQUIVO,\n"
        "                                 texto UTF-8 na forma de --exportar-licoes; as\n"
        "                                 lições anteriores ficam em dac001.bak\n"
        "  --exportar-licoes ARQUIVO      grava as lições atuais no ARQUIVO, na mesma forma\n"
        "  --exportar-resultados ARQUIVO  grava todos os resultados (dac004.dbx) no ARQUIVO\n"
        "                                 em CSV (UTF-8, separado por vírgulas)\n"
        "                                 (nas exportações, ARQUIVO - é a saída padrão)\n"
        "  --reforco NOME [SEMENTE]       mostra um Reforço de NOME (sete linhas de\n"
        "                                 palavras com as teclas em que ele mais erra); a\n"
        "                                 mesma SEMENTE dá o mesmo exercício\n"
        "  --voz                          abre a janela com a voz ligada (Som, Voz)\n"
        "  --help                         mostra este texto\n"
        "  --version                      mostra a versão\n");
    // This text begins with a line end of its own, which makes the blank line between the two
    // lists.
    text += classLabUsage();
    text += QStringLiteral("\nO programa e os comandos usam os arquivos de dados da pasta\n");
    // The folder the program runs in is its data folder: the one the launcher chose.
    text += QStringLiteral("  ") + QDir::toNativeSeparators(QDir::currentPath()) +
            QStringLiteral("\n"
                           "Um nome de ARQUIVO relativo é tomado a partir da pasta em que o\n"
                           "comando foi dado. Mais em man dacilo2 e no guia do professor,\n"
                           "/usr/share/doc/dacilo2/guia-do-professor.md.\n");
    return text;
}

// An export that could not be written: the reason, and what became of the old file.
int exportFailure(const QString& file, const DaciloError& e, QTextStream& err) {
    err << QStringLiteral("dacilo2: não foi possível gravar %1: %2.\n").arg(file, e.message())
        << QStringLiteral("Nada foi exportado; um arquivo que já havia com esse nome ficou como "
                          "estava.\n");
    return 1;
}

// What an export says when done: on standard error when the export itself went to
// standard output, so that a pipe gets the export alone.
QTextStream& doneStream(const QString& file, QTextStream& out, QTextStream& err) {
    return file == QLatin1String(StandardOutputName) ? err : out;
}

// A data file that cannot be read ends the command with its error.
int dataFileError(const char* fileName, const DaciloError& e, QTextStream& err) {
    err << QStringLiteral("dacilo2: %1: %2.\n").arg(QString::fromLatin1(fileName), e.message());
    return 1;
}

} // namespace

int exportLessons(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int standardOutput) {
    std::vector<TLessonRec> lessons;
    // Reading and writing have a try each, because the first failure names the data file and the
    // second the file of the export.
    try {
        LessonFile f(dataDir, QString::fromLatin1(LessonsFileName));
        OpenedFile opened(f, OpenedFile::Read);
        lessons = f.readAll();
        opened.close();
    } catch (const DaciloError& e) {
        return dataFileError(LessonsFileName, e, err);
    }
    const QByteArray text = writeLessonText(lessons);
    // What the import would say of the file written: a lesson line it cannot take back
    // as it is (an empty one, say) is told now.
    LessonText check = readLessonText(text);
    // The warnings are dropped and their unlisted count is zeroed with them, so that the report
    // below tells only the other notes.
    check.warnings.clear();
    check.unlistedWarnings = 0;
    // Told before the file is written, so the notes appear even when the writing then fails.
    reportLessonNotes(err, file, check, true);
    try {
        writeExport(dataDir, file, text, standardOutput);
    } catch (const DaciloError& e) {
        return exportFailure(file, e, err);
    }
    // With "-" this line goes to err, as the lessons themselves have just gone to standard output.
    doneStream(file, out, err)
        << QStringLiteral("Lições exportadas: %1, em %2.\n").arg(lessons.size()).arg(file);
    return 0;
}

QByteArray resultsCsv(const std::vector<TResultRec>& results) {
    QString text;
    // A guess at the length that saves growing the text again and again: 100 results reserve 64 +
    // 7200 = 7264 characters. A longer text still fits, since the string grows.
    text.reserve(qsizetype(64 + results.size() * 72));
    // The loop below writes its fields in just this order; a column moved in one has to move in
    // the other.
    text += QStringLiteral("aluno,licao,data,velocidade,precisao,duracao_segundos,resultado\r\n");
    const QLatin1Char comma(',');
    for (const TResultRec& r : results) {
        // The texts go through csvField() because a comma or a quote in a name would otherwise
        // break the row; the whole numbers need no such care.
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
        // One number of seconds, so that a spreadsheet can reckon with it: 2 minutes and 5 seconds
        // become 125.
        text += QString::number(int(r.Minutes) * 60 + int(r.Seconds));
        text += comma;
        text += csvField(r.Verdict);
        text += QStringLiteral("\r\n");
    }
    // The conversion to UTF-8 comes once, at the end, for header and rows alike.
    return text.toUtf8();
}

int exportResults(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int standardOutput) {
    std::vector<TResultRec> results;
    try {
        ResultFile f(dataDir, QString::fromLatin1(ResultsFileName));
        OpenedFile opened(f, OpenedFile::Read);
        const std::vector<std::uint8_t> bytes = f.readAllBytes();
        // Every result is asked for: a trailing piece of a record is a damaged file,
        // not one to export in part.
        if (QFileInfo(f.path()).size() != qint64(bytes.size())) {
            throw IoError(IoError::ReadBeyondEnd);
        }
        opened.close();
        results.reserve(bytes.size() / TResultRec::Size);
        // Goes one record at a time, so the bytes have to make up whole records. An empty file
        // skips the loop and gives a CSV with the header row alone.
        for (std::size_t at = 0; at < bytes.size(); at += TResultRec::Size) {
            results.push_back(TResultRec::decode(bytes.data() + at));
        }
    } catch (const DaciloError& e) {
        return dataFileError(ResultsFileName, e, err);
    }
    try {
        writeExport(dataDir, file, resultsCsv(results), standardOutput);
    } catch (const DaciloError& e) {
        return exportFailure(file, e, err);
    }
    doneStream(file, out, err)
        << QStringLiteral("Resultados exportados: %1, em %2.\n").arg(results.size()).arg(file);
    return 0;
}

std::optional<int> runCommandLine(const QStringList& args, const QString& dataDir, QTextStream& out,
                                  QTextStream& err) {
    // Has to come before the search below, which does not know these options and would let the
    // window open. A status of 0 also ends here, since the test is whether there is a value.
    if (const std::optional<int> code = runClassLabCommand(args, dataDir, out, err)) {
        return code;
    }
    // Handled apart because its seed may be left out, while the check below knows only a fixed
    // number of arguments for each command.
    if (args.contains(QStringLiteral("--reforco"))) {
        return printReforco(args, dataDir, out, err);
    }
    // The order matters: the dispatch at the end picks the import and the lesson export by their
    // index.
    const QStringList withFile = {QStringLiteral("--importar-licoes"),
                                  QStringLiteral("--exportar-licoes"),
                                  QStringLiteral("--exportar-resultados")};
    const QStringList alone = {QStringLiteral("--help"), QStringLiteral("--version")};
    qsizetype at = -1;
    // Stops at the first option it knows; a second one is then refused by the count of arguments.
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
    // Counts the command too: 2 with a file name, 1 without.
    const qsizetype wanted = withFile.contains(command) ? 2 : 1;
    // The command has to stand first and alone: "--help x" has 2 arguments where 1 is wanted, and
    // in "x --help" the command is at 1. Both are refused with status 2.
    if (at != 0 || args.size() > wanted) {
        err << QStringLiteral("dacilo2: um comando de cada vez, sem outros argumentos\n") << hint;
        return 2;
    }
    // Too many arguments were refused above, so what is left is a missing or empty file name. From
    // here on args[1] exists for the commands that take a file.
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
    // Only --exportar-resultados is left: the other options known to the search have returned by
    // now.
    return exportResults(dataDir, args[1], out, err);
}

std::optional<int> runCommandLine(int argc, char** argv) {
    QStringList args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) {
        // The arguments are decoded as file names are, so that a name with accents leads back to
        // the same file when it is encoded again to open it.
        args.append(QFile::decodeName(argv[i]));
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<int> code = runCommandLine(args, QDir::currentPath(), out, err);
    // What was reported leaves the buffers before the caller gets the status, the results first
    // and the errors after them.
    out.flush();
    err.flush();
    return code;
}

} // namespace dacilo
