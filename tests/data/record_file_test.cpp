// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "support/data_dir.h"
#include "support/fault_plan.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace dacilo;
using testing_support::fileBytes;
using testing_support::TempDataDir;

namespace {

// Exercises record files in a temporary folder: binding to a path, creating, seeking, reading,
// writing, and the IoError that a failure becomes. level(i) makes the six-byte record {i, 10 * i,
// i}, so a misplaced record shows in a comparison. The fixture binds a LevelFile without opening
// it, so a test has to open or create it before using its records. Disk failures come from the
// system itself (/dev/full, a file size limit) or from a scripted FaultPlan.
TLevelRec level(int i) {
    return TLevelRec{std::int16_t(i), std::int16_t(10 * i), std::int16_t(i)};
}

// The message a failing call gives, or "" when it does not fail.
template <class F> QString failureOf(F&& f) {
    try {
        f();
    } catch (const IoError& e) {
        return e.message();
    }
    return {};
}

class RecordFileTest : public ::testing::Test {
protected:
    // dir must stay declared before levels: members are built in declaration order, and levels
    // takes its path from dir.
    TempDataDir dir{false};
    LevelFile levels{dir.path(), LevelsFileName};

    // Writes through the support helper and not through levels, so a test starts from known bytes
    // with levels still closed. Record i holds level(i).
    void writeLevels(int n) {
        std::vector<TLevelRec> recs;
        for (int i = 0; i < n; ++i) {
            recs.push_back(level(i));
        }
        testing_support::writeRecords(dir.path(), LevelsFileName, recs);
    }
};

} // namespace

TEST_F(RecordFileTest, BindsUnderTheDataDirectory) {
    EXPECT_EQ(levels.path(), dir.path() + QStringLiteral("/dac003.dbx"));
    // A root folder already ends in a slash, and the join must not add a second one.
    EXPECT_EQ(dataFilePath(QStringLiteral("/"), QStringLiteral("dac001.dbx")),
              QStringLiteral("/dac001.dbx"));
    EXPECT_FALSE(levels.isOpen());
}

TEST_F(RecordFileTest, AppendReadAndOverwriteInPlace) {
    levels.create();
    EXPECT_EQ(levels.count(), 0);
    for (int i = 0; i < 3; ++i) {
        // Positions count records from 0, so seeking to count() puts the next write just after the
        // last record.
        levels.seek(levels.count());
        levels.write(level(i));
    }
    levels.seek(1);
    levels.write(TLevelRec{9, 99, 9});
    // Writing record 1 moves the position on by one record, to 2.
    EXPECT_EQ(levels.position(), 2);
    levels.close();

    levels.open();
    EXPECT_EQ(levels.count(), 3);
    EXPECT_EQ(levels.readAt(0), level(0));
    // readAt(0) leaves the position at record 1, so the two plain reads give records 1 and 2.
    EXPECT_EQ(levels.read(), (TLevelRec{9, 99, 9}));
    EXPECT_EQ(levels.read(), level(2));
    levels.close();
    EXPECT_EQ(QFileInfo(levels.path()).size(), 18);
}

TEST_F(RecordFileTest, CountIgnoresATrailingPartialRecordAndReadingItFails) {
    writeLevels(10);
    QFile f(levels.path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(4, 'x'));
    f.close();

    OpenedFile opened(levels);
    // The file now has 10 * 6 + 4 = 64 bytes, which hold ten whole records. Record 10 would start
    // at byte 60 with four of its six bytes present; record 11 would start at 66, past the end.
    // Both reads must fail alike.
    EXPECT_EQ(levels.count(), 10);
    levels.seek(10);
    EXPECT_EQ(failureOf([&] { levels.read(); }), QStringLiteral("Read beyond end of file"));
    levels.seek(11);
    EXPECT_EQ(failureOf([&] { levels.read(); }), QStringLiteral("Read beyond end of file"));
}

TEST_F(RecordFileTest, MissingFileIsNotFoundAndCreatesNothing) {
    EXPECT_EQ(failureOf([&] { levels.open(); }), QStringLiteral("File not found"));
    EXPECT_FALSE(QFile::exists(levels.path()));
    LevelFile nowhere(dir.path() + QStringLiteral("/no/such/dir"), LevelsFileName);
    EXPECT_EQ(failureOf([&] { nowhere.open(); }), QStringLiteral("File not found"));
}

TEST_F(RecordFileTest, FileThatCannotBeOpenedForWritingIsAccessDenied) {
    // Root is not bound by the permission bits, so a read-only file would still open for writing
    // and this part would fail.
    if (::geteuid() != 0) {
        writeLevels(5);
        const QByteArray before = fileBytes(levels.path());
        QFile::setPermissions(levels.path(), QFile::ReadOwner);
        EXPECT_EQ(failureOf([&] { levels.open(); }), QStringLiteral("File access denied"));
        EXPECT_EQ(fileBytes(levels.path()), before);
    }
    // A directory where the file should be cannot be opened for writing either, also as root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dac002.dbx")));
    StudentFile students(dir.path(), StudentsFileName);
    EXPECT_EQ(failureOf([&] { students.open(); }), QStringLiteral("File access denied"));
    EXPECT_EQ(failureOf([&] { students.create(); }), QStringLiteral("File access denied"));
    EXPECT_FALSE(students.isOpen());
}

TEST_F(RecordFileTest, FullDiskIsReportedAndWritesNothing) {
    // /dev/full refuses every write with "no space left on device".
    ASSERT_EQ(::symlink("/dev/full", QFile::encodeName(levels.path()).constData()), 0);
    levels.open();
    EXPECT_EQ(failureOf([&] { levels.write(level(1)); }), QStringLiteral("Disk full"));
    // A failed write must leave the position where it was.
    EXPECT_EQ(levels.position(), 0);
    levels.close();
}

TEST_F(RecordFileTest, ShortWriteIsCutBackToTheOldLength) {
    writeLevels(3); // 18 bytes
    const QByteArray before = fileBytes(levels.path());
    // A file size limit of 21 bytes lets the fourth record be written only halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process.
    // The old limit is kept here to be put back later.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Lowering the soft limit alone lets a process without privileges raise it again afterwards.
    limited.rlim_cur = 21;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    levels.open();
    // Record 3 would take bytes 18 to 23, and the limit of 21 lets in the first three of them.
    levels.seek(3);
    const QString failure = failureOf([&] { levels.write(level(3)); });
    // A block that overlays the last record and goes on past the limit is put back whole.
    std::uint8_t block[2 * TLevelRec::Size];
    level(7).encode(block);
    level(8).encode(block + TLevelRec::Size);
    // The 12-byte block starts at byte 12, so nine bytes fit: the whole of record 2 and half of
    // record 3. Undoing it takes both the old bytes of record 2 and the old length of 18.
    levels.seek(2);
    const QString blockFailure = failureOf([&] { levels.writeBlock(block, 2); });
    levels.close();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The messages are compared after the limit is lifted, because the limit holds for the whole
    // process and could also cut test output that goes to a file.
    EXPECT_EQ(failure, QStringLiteral("Disk full"));
    EXPECT_EQ(blockFailure, QStringLiteral("Disk full"));
    EXPECT_EQ(fileBytes(levels.path()), before);
}

TEST_F(RecordFileTest, FailedOperationReleasesTheFile) {
    writeLevels(1);
    {
        OpenedFile opened(levels);
        // Seeking past the end is accepted; it is the read that fails.
        levels.seek(5);
        EXPECT_EQ(failureOf([&] { levels.read(); }), QStringLiteral("Read beyond end of file"));
    }
    EXPECT_FALSE(levels.isOpen());
    // A later command opens it afresh from its start.
    OpenedFile again(levels);
    EXPECT_EQ(levels.position(), 0);
    EXPECT_EQ(levels.read(), level(0));
}

TEST(IoErrorTest, CodesAndMessages) {
    struct Case {
        int err;
        int code;
        const char* message;
    };
    // EACCES and EROFS share one code. EIO has no code of its own and keeps its errno, which on
    // Linux is 5 as well, yet its message differs from that of EACCES. The message therefore
    // cannot be worked out from the number alone.
    const Case cases[] = {
        {ENOENT, 2, "File not found"},      {ENAMETOOLONG, 3, "Invalid filename"},
        {EMFILE, 4, "Too many open files"}, {EACCES, 5, "File access denied"},
        {EROFS, 5, "File access denied"},   {ENODEV, 15, "Invalid drive"},
        {ENOSPC, 101, "Disk full"},         {EIO, EIO, "I/O error 5"},
    };
    for (const Case& c : cases) {
        const IoError e = IoError::fromErrno(c.err);
        EXPECT_EQ(e.code(), c.code) << c.message;
        EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(IoError(100).message(), QStringLiteral("Read beyond end of file"));
    EXPECT_EQ(IoError(32).message(), QStringLiteral("I/O error 32"));
}

TEST_F(RecordFileTest, AFailedRestoreGivesTheRealErrorAndNoRecordMadeOfTwo) {
    writeLevels(3);
    // The block covers records 1 and 2, bytes 6 to 17, so the file's length stays the same and the
    // damage to look for is in the contents.
    std::uint8_t block[2 * TLevelRec::Size];
    level(7).encode(block);
    level(8).encode(block + TLevelRec::Size);
    levels.open();
    levels.seek(1);
    QString failure;
    {
        // The write goes in halfway, the rest of it and the restoring write meet an
        // input/output error; then the disk answers again.
        testing_support::FaultPlan plan;
        plan.script(1, 0);
        plan.script(2, EIO);
        plan.script(3, EIO);
        failure = failureOf([&] { levels.writeBlock(block, 2); });
    }
    // The plan's scope has ended by now, so its faults do not touch the close or the reading back.
    levels.close();
    EXPECT_EQ(failure, QStringLiteral("I/O error 5"));
    // Each record is its old self or its new one, never a mix of both.
    const auto stored = testing_support::readRecords<TLevelRec>(dir.path(), LevelsFileName);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], level(0));
    EXPECT_TRUE(stored[1] == level(1) || stored[1] == level(7));
    EXPECT_TRUE(stored[2] == level(2) || stored[2] == level(8));

    // A short write that meets an input/output error, with the old bytes put back, is that
    // error, not a full disk.
    writeLevels(3);
    levels.open();
    levels.seek(1);
    {
        testing_support::FaultPlan plan;
        plan.script(1, 0);
        // No fault is scripted for call 3, so this time the restoring write succeeds and the three
        // old records must be back exactly.
        plan.script(2, EIO);
        failure = failureOf([&] { levels.writeBlock(block, 2); });
    }
    levels.close();
    EXPECT_EQ(failure, QStringLiteral("I/O error 5"));
    EXPECT_EQ(testing_support::readRecords<TLevelRec>(dir.path(), LevelsFileName),
              (std::vector<TLevelRec>{level(0), level(1), level(2)}));
}
