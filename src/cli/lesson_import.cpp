// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's lesson import: the file checked whole, then dac001.dbx replaced with its
// old lessons kept in dac001.bak.
#include "cli/lesson_import.h"
#include "cli/commands.h"

#include "data/errors.h"
#include "data/file_replacement.h"
#include "data/opened_file.h"
#include "data/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {
namespace {

// Why a lesson file could not be opened, in the teacher's language.
QString openFailure(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("o arquivo não existe");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para ler o arquivo");
    case ELOOP:
        return QStringLiteral("o nome leva a um laço de links");
    default:
        return IoError::fromErrno(err).message();
    }
}

DaciloError tooLarge(const QString& file) {
    return DaciloError(
        QStringLiteral("não foi possível ler %1: o arquivo tem mais de %2 bytes (1 MiB), muito "
                       "mais do que ocupam as 100 lições que a escolha de lição oferece")
            .arg(file)
            .arg(MaxLessonFileBytes));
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

// The whole content of a data file, read without asking to write it; empty when missing.
std::optional<QByteArray> bytesOf(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    RawRecordFile file(path, 1);
    OpenedFile opened(file, OpenedFile::Read);
    const std::vector<std::uint8_t> bytes = file.readAllBytes();
    opened.close();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Students who may already choose a lesson past the new last one keep their record: the
// lesson choice offers them the last lesson there is, and importing longer lessons again
// gives them theirs back.
void warnAboutStudentsBeyond(const QString& dataDir, int total, QTextStream& err) {
    try {
        StudentFile students(dataDir, QString::fromLatin1(StudentsFileName));
        OpenedFile opened(students, OpenedFile::Read);
        const std::vector<TStudentRec> all = students.readAll();
        opened.close();
        for (const TStudentRec& s : all) {
            if (s.Name != QStringLiteral("LIVRE") && s.MaxLesson > total) {
                err << QStringLiteral("aviso: %1 tinha liberada a lição %2, e agora há %3 "
                                      "lições; a escolha de lição lhe oferece a lição %3, e a "
                                      "lição %2 volta quando houver lições até ela\n")
                           .arg(s.Name)
                           .arg(s.MaxLesson)
                           .arg(total);
            }
        }
    } catch (const DaciloError&) {
        // No students file to look at: nothing to tell.
    }
}

} // namespace

QByteArray readLessonSource(const QString& file) {
    // Opened without waiting, so that a pipe with nobody at its other end cannot hold the
    // command; only a regular file is then read.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw DaciloError(
            QStringLiteral("não foi possível ler %1: %2").arg(file, openFailure(errno)));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        throw DaciloError(QStringLiteral("não foi possível ler %1: %2")
                              .arg(file, IoError::fromErrno(errno).message()));
    }
    if (S_ISDIR(st.st_mode)) {
        throw DaciloError(
            QStringLiteral("não foi possível ler %1: é uma pasta; dê o nome de um arquivo de "
                           "lições")
                .arg(file));
    }
    if (!S_ISREG(st.st_mode)) {
        throw DaciloError(
            QStringLiteral("não foi possível ler %1: não é um arquivo comum (é um pipe, um "
                           "dispositivo ou um soquete); dê o nome de um arquivo de lições")
                .arg(file));
    }
    if (st.st_size > MaxLessonFileBytes) {
        throw tooLarge(file);
    }
    // The file may grow while it is read: never more than the bound, and one byte to tell.
    QByteArray bytes(qsizetype(MaxLessonFileBytes + 1), '\0');
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw DaciloError(QStringLiteral("não foi possível ler %1: %2")
                                  .arg(file, IoError::fromErrno(errno).message()));
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    if (done > MaxLessonFileBytes) {
        throw tooLarge(file);
    }
    bytes.truncate(done);
    return bytes;
}

void reportLessonNote(QTextStream& err, const QString& file, const LessonNote& note, bool warning) {
    err << file;
    if (note.line > 0) {
        err << QStringLiteral(", linha ") << note.line;
    }
    err << QStringLiteral(": ") << (warning ? QStringLiteral("aviso: ") : QString()) << note.message
        << '\n';
}

void reportLessonNotes(QTextStream& err, const QString& file, const LessonText& text,
                       bool problemsAsWarnings) {
    const auto tell = [&](const std::vector<LessonNote>& notes, int unlisted, bool warning,
                          const QString& one, const QString& many) {
        for (const LessonNote& note : notes) {
            reportLessonNote(err, file, note, warning);
        }
        if (unlisted > 0) {
            err << QStringLiteral("%1: … e mais %2 %3, não listados\n")
                       .arg(file)
                       .arg(unlisted)
                       .arg(unlisted == 1 ? one : many);
        }
    };
    tell(text.problems, text.unlistedProblems, problemsAsWarnings, QStringLiteral("problema"),
         QStringLiteral("problemas"));
    tell(text.warnings, text.unlistedWarnings, true, QStringLiteral("aviso"),
         QStringLiteral("avisos"));
}

int importLessons(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int lockWaitMs) {
    const QString kept = QStringLiteral("as lições de dac001.dbx ficam como estavam.\n");
    QByteArray source;
    try {
        source = readLessonSource(file);
    } catch (const DaciloError& e) {
        err << QStringLiteral("dacilo2: ") << e.message() << '\n'
            << QStringLiteral("Nada foi importado; ") << kept;
        return 1;
    }
    const LessonText text = readLessonText(source);
    source.clear();
    reportLessonNotes(err, file, text);
    if (text.refused()) {
        err << QStringLiteral("Nada foi importado (%1 %2); ")
                   .arg(text.problemCount())
                   .arg(text.problemCount() == 1 ? QStringLiteral("problema")
                                                 : QStringLiteral("problemas"))
            << kept;
        return 1;
    }

    const QString live = dataFilePath(dataDir, QString::fromLatin1(LessonsFileName));
    const QString backup = dataFilePath(dataDir, QString::fromLatin1(LessonsBackupFileName));
    try {
        // Like every command that writes, the import holds the data folder meanwhile.
        const DataFolderLock lock(dataDir, lockWaitMs);
        // The lessons in place are opened as every command opens them, which also finds
        // a missing or write-protected file before anything changes.
        LessonFile current(live);
        OpenedFile opened(current);
        opened.close();
        const QByteArray oldBytes = bytesOf(live).value_or(QByteArray());
        const std::optional<QByteArray> oldBackup = bytesOf(backup);
        const QByteArray bytes = encodeLessons(text.lessons);

        // The new lessons are written whole beside the old ones first. Where no new file
        // can be made (no room for it, say) the import stops here and the backup stays
        // the one of the import before.
        FileReplacement lessons(live, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                std::size_t(bytes.size()));
        if (lessons.inPlace()) {
            throw IoError(IoError::DiskFull);
        }
        replaceFile(backup, reinterpret_cast<const std::uint8_t*>(oldBytes.constData()),
                    std::size_t(oldBytes.size()));
        try {
            lessons.commit();
        } catch (const DaciloError&) {
            // The lessons stayed as they were: so does the backup.
            if (oldBackup) {
                replaceFile(backup, reinterpret_cast<const std::uint8_t*>(oldBackup->constData()),
                            std::size_t(oldBackup->size()));
            } else {
                ::unlink(QFile::encodeName(backup).constData());
            }
            throw;
        }
    } catch (const DaciloError& e) {
        err << QStringLiteral("dacilo2: %1: %2.\n").arg(live, e.message())
            << QStringLiteral("Nada foi importado; ") << kept;
        return 1;
    }
    out << QStringLiteral("Lições importadas: %1. As anteriores ficaram em %2.\n")
               .arg(text.lessons.size())
               .arg(QString::fromLatin1(LessonsBackupFileName));
    warnAboutStudentsBeyond(dataDir, int(text.lessons.size()), err);
    return 0;
}

} // namespace dacilo
