// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's commands against what a full disk, a hostile file or a careless name does
// to them: a command says done only when it is, and never loses or replaces a file that
// is not its own.
#include "cli/commands.h"
#include "cli/file_size_limit.h"
#include "cli/lesson_import.h"
#include "cli/run_command.h"
#include "progress/survey_fixture.h"
#include "support/data_dir.h"
#include "support/fault_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dacilo;
using testing_support::fileBytes;
using testing_support::readRecords;
using testing_support::surveyResult;
using testing_support::TempDataDir;
using testing_support::writeBytes;
using testing_support::writeRecords;

namespace {

const QString ExportLessons = QStringLiteral("--exportar-licoes");
const QString ExportResults = QStringLiteral("--exportar-resultados");
const QString ImportLessons = QStringLiteral("--importar-licoes");

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// 60 results, as in the class of the teacher who trusted the count.
void writeSixtyResults(const TempDataDir& dir) {
    std::vector<TResultRec> results;
    for (int k = 0; k < 60; ++k) {
        results.push_back(
            surveyResult("ANA", std::int16_t(k % 48 + 1), 120, 95.5f, 2, 10, "Aprovado", "1/2/24"));
    }
    writeRecords<TResultRec>(dir.path(), ResultsFileName, results);
}

QByteArray sevenLineLesson(const char* first) {
    QByteArray text = QByteArray("# ") + first + '\n';
    for (int k = 0; k < 7; ++k) {
        text += QByteArray(first) + ' ' + QByteArray::number(k) + '\n';
    }
    return text;
}

QByteArray lessonsText(int count) {
    QByteArray text;
    for (int k = 0; k < count; ++k) {
        text += sevenLineLesson("asdf");
    }
    return text;
}

// Every way a write of an export can fail, for both exports: the command says so, exits
// 1, and the good file that was there is left byte for byte, with nothing beside it.
TEST(ExportFailure, AFailedWriteExitsOneAndLeavesTheOldFileByteIdentical) {
    struct Case {
        const char* what;
        std::function<void(testing_support::FaultPlan&)> fault; // null: the file size limit
    };
    const Case cases[] = {
        {"file size limit of 1 KiB", nullptr},
        {"no space at the first write",
         [](testing_support::FaultPlan& p) { p.failOnFile(sys::Call::Write, {}, ENOSPC); }},
        {"an input/output error at every write",
         [](testing_support::FaultPlan& p) { p.failOnFile(sys::Call::Write, {}, EIO); }},
        {"a failing flush",
         [](testing_support::FaultPlan& p) { p.failOnFile(sys::Call::Fsync, {}, EIO); }},
        {"no room for a new file nor for the old one to grow",
         [](testing_support::FaultPlan& p) {
             p.failOnFile(sys::Call::Open, QStringLiteral(".novo0"), ENOSPC);
             p.failOnFile(sys::Call::Write, {}, ENOSPC);
         }},
    };
    for (const QString& command : {ExportLessons, ExportResults}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(command.toStdString() + ", " + c.what);
            TempDataDir dir;
            writeSixtyResults(dir);
            const QString target = dir.file(QStringLiteral("saida.txt"));
            const QByteArray good = "a good old export\r\n";
            writeBytes(target, good);
            const QStringList before = filesIn(dir.path());
            Outcome r;
            if (c.fault) {
                testing_support::FaultPlan plan;
                c.fault(plan);
                r = run({command, target}, dir.path());
                EXPECT_GT(plan.failures(), 0);
            } else {
                FileSizeLimit limit(1024);
                r = run({command, target}, dir.path());
            }
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("não foi possível gravar ") + target))
                << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("ficou como estava"))) << r.err.toStdString();
            EXPECT_EQ(fileBytes(target), good);
            EXPECT_EQ(filesIn(dir.path()), before);
        }
    }
}

// Standard output, a pipe and a device take the export as they are; a folder is refused.
TEST(ExportTarget, WhatIsNotARegularFileIsWrittenIntoOrRefusedNeverReplaced) {
    TempDataDir dir;
    writeSixtyResults(dir);
    for (const QString& command : {ExportLessons, ExportResults}) {
        SCOPED_TRACE(command.toStdString());
        const QString plain = dir.file(QStringLiteral("plain.txt"));
        ASSERT_EQ(run({command, plain}, dir.path()).code, 0);
        const QByteArray expected = fileBytes(plain);
        ASSERT_FALSE(expected.isEmpty());

        // "-": standard output gets the export alone, the count goes to standard error.
        QTemporaryDir spool;
        const QString spoolFile = spool.filePath(QStringLiteral("stdout"));
        Outcome toStdout;
        {
            const int fd = ::open(QFile::encodeName(spoolFile).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ASSERT_GE(fd, 0);
            toStdout = [&] {
                Outcome r;
                QTextStream out(&r.out);
                QTextStream err(&r.err);
                r.code = command == ExportLessons
                             ? exportLessons(dir.path(), QStringLiteral("-"), out, err, fd)
                             : exportResults(dir.path(), QStringLiteral("-"), out, err, fd);
                out.flush();
                err.flush();
                return r;
            }();
            ::close(fd);
        }
        EXPECT_EQ(toStdout.code, 0) << toStdout.err.toStdString();
        EXPECT_EQ(fileBytes(spoolFile), expected);
        EXPECT_TRUE(toStdout.out.isEmpty());
        EXPECT_TRUE(toStdout.err.contains(QStringLiteral("exportad")))
            << toStdout.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("-"))));

        // A named pipe: its reader gets the export, and it stays a pipe. The export is
        // smaller than the pipe's buffer, so the reader may read once it is done.
        ASSERT_LT(expected.size(), 65536);
        const QString pipe = dir.file(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const Outcome toPipe = run({command, pipe}, dir.path());
        QByteArray piped;
        char buf[4096];
        for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) {
            piped.append(buf, n);
        }
        ::close(reader);
        EXPECT_EQ(toPipe.code, 0) << toPipe.err.toStdString();
        EXPECT_EQ(piped, expected);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        QFile::remove(pipe);

        // A device is written into, never replaced by a file of its name.
        const Outcome toNull = run({command, QStringLiteral("/dev/null")}, dir.path());
        EXPECT_EQ(toNull.code, 0) << toNull.err.toStdString();
        ASSERT_EQ(::stat("/dev/null", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));

        // A folder is refused in Portuguese and stays a folder.
        const QString folder = dir.file(QStringLiteral("pasta"));
        ASSERT_TRUE(QDir().mkdir(folder));
        const Outcome toFolder = run({command, folder}, dir.path());
        EXPECT_EQ(toFolder.code, 1);
        EXPECT_TRUE(toFolder.err.contains(QStringLiteral("é uma pasta")))
            << toFolder.err.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QDir(folder).isEmpty());
        QDir().rmdir(folder);
        QFile::remove(plain);
    }
}

// Every name the program keeps in its data folder, in any case and through a link, is
// refused by both exports; the file (or its absence) stays as it was.
TEST(ExportTarget, EveryNameTheProgramKeepsInItsDataFolderIsRefused) {
    TempDataDir dir;
    writeSixtyResults(dir);
    QTemporaryDir elsewhere;
    QStringList targets;
    for (const QString& name : programFileNames()) {
        targets << dir.file(name) << dir.file(name.toUpper());
    }
    const QString link = elsewhere.filePath(QStringLiteral("trava.txt"));
    ASSERT_TRUE(QFile::link(dir.file(QString::fromLatin1(LockFileName)), link));
    targets << link;
    ASSERT_TRUE(targets.contains(dir.file(QStringLiteral("dac001.bak"))));
    ASSERT_TRUE(targets.contains(dir.file(QStringLiteral("AJUDA.hlp"))));
    ASSERT_TRUE(targets.contains(dir.file(QStringLiteral("dacilo2.lck"))));
    writeBytes(dir.file(QStringLiteral("dacilo2.lck")), QByteArray());
    writeBytes(dir.file(QStringLiteral("dac001.bak")), "backup");
    for (const QString& command : {ExportLessons, ExportResults}) {
        for (const QString& target : targets) {
            SCOPED_TRACE(command.toStdString() + " " + target.toStdString());
            const QStringList before = filesIn(dir.path());
            const bool existed = QFileInfo::exists(target);
            const QByteArray old = existed ? fileBytes(target) : QByteArray();
            const Outcome r = run({command, target}, dir.path());
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains(QStringLiteral("é um arquivo do próprio Dacilo")))
                << r.err.toStdString();
            EXPECT_EQ(QFileInfo::exists(target), existed);
            if (existed) {
                EXPECT_EQ(fileBytes(target), old);
            }
            EXPECT_EQ(filesIn(dir.path()), before);
        }
    }
}

// A data folder the teacher may only read still exports: the files are opened for reading.
TEST(ExportSource, AReadOnlyDataFolderStillExports) {
    TempDataDir dir;
    writeSixtyResults(dir);
    QTemporaryDir out;
    for (const QString& command : {ExportLessons, ExportResults}) {
        const QString target = out.filePath(command + QStringLiteral(".txt"));
        Outcome r;
        {
            testing_support::FaultPlan readOnly;
            readOnly.failWritingOpens(QStringLiteral(".dbx"), EROFS);
            r = run({command, target}, dir.path());
        }
        EXPECT_EQ(r.code, 0) << command.toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(fileBytes(target).isEmpty()) << command.toStdString();
    }
}

// A second import that fails for want of space keeps the backup of the first: the
// lessons from before any import are not lost.
TEST(LessonImportBackup, AFailedImportLeavesThePreviousBackup) {
    TempDataDir dir;
    const QByteArray original = fileBytes(dir.file(LessonsFileName));
    const QString first = dir.file(QStringLiteral("primeiras.txt"));
    writeBytes(first, lessonsText(2));
    ASSERT_EQ(run({ImportLessons, first}, dir.path()).code, 0);
    const QByteArray firstLessons = fileBytes(dir.file(LessonsFileName));
    ASSERT_EQ(fileBytes(dir.file(QStringLiteral("dac001.bak"))), original);

    const QString second = dir.file(QStringLiteral("segundas.txt"));
    writeBytes(second, lessonsText(90));
    const QStringList before = filesIn(dir.path());
    Outcome r;
    {
        // Room for the backup of two lessons, not for 90 new ones.
        FileSizeLimit limit(10 * TLessonRec::Size);
        r = run({ImportLessons, second}, dir.path());
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nada foi importado"))) << r.err.toStdString();
    EXPECT_EQ(fileBytes(dir.file(LessonsFileName)), firstLessons);
    EXPECT_EQ(fileBytes(dir.file(QStringLiteral("dac001.bak"))), original);
    EXPECT_EQ(filesIn(dir.path()), before);
}

// What the import is given instead of a lesson file: refused with a message in Portuguese,
// at once, within a bounded memory, and with a bounded list of problems.
TEST(LessonImportSource, HostileInputsAreRefusedQuicklyWithAMessage) {
    TempDataDir dir;
    const QByteArray lessons = fileBytes(dir.file(LessonsFileName));
    const QString pipe = dir.file(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zeroLink = dir.file(QStringLiteral("zero.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    const QString huge = dir.file(QStringLiteral("grande.txt"));
    writeBytes(huge, QByteArray(int(MaxLessonFileBytes) + 1, 'a'));
    const QString folder = dir.file(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {pipe, "não é um arquivo comum"},
        {zeroLink, "não é um arquivo comum"},
        {huge, "o arquivo tem mais de 1048576 bytes (1 MiB)"},
        {folder, "é uma pasta; dê o nome de um arquivo de lições"},
        {dir.file(QStringLiteral("nada.txt")), "o arquivo não existe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome r = run({ImportLessons, c.file}, dir.path());
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("não foi possível ler %1: ").arg(c.file) +
                                   QString::fromUtf8(c.says)))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Nada foi importado")));
        EXPECT_FALSE(r.err.contains(QStringLiteral("directory"))) << r.err.toStdString();
        EXPECT_EQ(fileBytes(dir.file(LessonsFileName)), lessons);
    }

    // Just under the bound, NUL bytes: the list of problems stops with a count of the rest.
    const QString nuls = dir.file(QStringLiteral("nulos.txt"));
    writeBytes(nuls, "# um\n" + QByteArray(int(MaxLessonFileBytes) - 5, '\0'));
    const Outcome r = run({ImportLessons, nuls}, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_LE(r.err.count(QLatin1Char('\n')), MaxListedNotes + 3) << r.err.left(400).toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("… e mais ")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("problemas, não listados")));
    // The count of problems names them all: one a NUL byte, one for the lesson's length.
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("Nada foi importado (%1 problemas)").arg(int(MaxLessonFileBytes) - 5 + 2)))
        << r.err.right(300).toStdString();
    EXPECT_EQ(fileBytes(dir.file(LessonsFileName)), lessons);
}

} // namespace
