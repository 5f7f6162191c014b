// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/cp1252.h"
#include "data/errors.h"
#include "data/file_replacement.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/system_calls.h"
#include "students/student_removal.h"
#include "support/data_dir.h"
#include "support/fault_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

using namespace dacilo;
using testing_support::fileBytes;
using testing_support::readRecords;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

TStudentRec student(int id, const QString& name) {
    TStudentRec s;
    s.Id = std::int16_t(id);
    s.Name = name;
    s.Password = name.left(3);
    s.MaxLesson = std::int16_t(id + 4);
    s.Created = QStringLiteral("1/%1/26").arg(id + 1);
    s.Level = std::int16_t(id % 5);
    s.LevelName = id % 5 == 3 ? QStringLiteral("AVANÇADO") : QStringLiteral("BASICO");
    return s;
}

TResultRec result(const QString& name, int lesson) {
    TResultRec r;
    r.StudentName = name;
    r.Lesson = std::int16_t(lesson);
    r.Date = QStringLiteral("2/%1/26").arg(lesson);
    r.Speed = std::int16_t(100 + lesson);
    r.Precision = 90.25f + float(lesson);
    r.Seconds = std::int16_t(lesson % 60);
    r.Minutes = std::int16_t(lesson / 3);
    r.Verdict = lesson % 2 ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado");
    return r;
}

template <class Rec> QByteArray encodedAll(const std::vector<Rec>& recs) {
    QByteArray bytes;
    for (const Rec& r : recs) {
        QByteArray one(int(Rec::Size), '\0');
        r.encode(reinterpret_cast<std::uint8_t*>(one.data()));
        bytes += one;
    }
    return bytes;
}

// The records of a file of fixed-size records whose name is not the removed one, byte
// for byte and in their order, taken from the file itself.
QByteArray keptRecordBytes(const QByteArray& file, int size, int nameOffset,
                           const QByteArray& removed) {
    QByteArray kept;
    for (int at = 0; at + size <= file.size(); at += size) {
        const QByteArray rec = file.mid(at, size);
        const int len = quint8(rec[nameOffset]);
        if (rec.mid(nameOffset + 1, len) != removed) {
            kept += rec;
        }
    }
    return kept;
}

class RemovalFiles : public ::testing::Test {
protected:
    TempDataDir dir;
    std::vector<TStudentRec> students{
        student(0, QStringLiteral("LIVRE")), student(1, QStringLiteral("ANA")),
        student(2, QStringLiteral("BETO")), student(3, QStringLiteral("CARLA ")),
        student(4, QStringLiteral("DÉBORA"))};
    std::vector<TResultRec> results{
        result(QStringLiteral("BETO"), 1),   result(QStringLiteral("ANA"), 1),
        result(QStringLiteral("CARLA "), 1), result(QStringLiteral("ANA"), 2),
        result(QStringLiteral("CARLA"), 7),  result(QStringLiteral("DÉBORA"), 3),
        result(QStringLiteral("BETO"), 2)};

    void SetUp() override { writeFiles(); }
    void writeFiles() {
        writeRecords(dir.path(), StudentsFileName, students);
        writeRecords(dir.path(), ResultsFileName, results);
    }
    QString path(const char* name) const { return dir.file(QString::fromLatin1(name)); }
    QByteArray bytes(const char* name) const { return fileBytes(path(name)); }

    // The students file as a removal of name must leave it: the others in their order,
    // renumbered, every other field as it was.
    QByteArray studentsWithout(const QString& name) const {
        std::vector<TStudentRec> kept;
        for (const TStudentRec& s : students) {
            if (s.Name != name) {
                kept.push_back(s);
                kept.back().Id = std::int16_t(kept.size() - 1);
            }
        }
        return encodedAll(kept);
    }
    QByteArray resultsWithout(const QString& name) const {
        return keptRecordBytes(encodedAll(results), int(TResultRec::Size), 0,
                               QByteArray(toCp1252(name).c_str()));
    }
    void expectNoReplacementLeft() const {
        EXPECT_FALSE(QFile::exists(replacementPath(path(StudentsFileName))));
        EXPECT_FALSE(QFile::exists(replacementPath(path(ResultsFileName))));
    }
};

} // namespace

TEST_F(RemovalFiles, FirstStudentGoesAndTheFollowersMoveUpRenumbered) {
    const QByteArray ranking = bytes(RankingFileName);
    RemoveStudent(dir.path(), QStringLiteral("ANA"), {});

    const auto kept = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    ASSERT_EQ(kept.size(), 4u);
    const QStringList names{"LIVRE", "BETO", "CARLA ", "DÉBORA"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(kept[k].Id, k);
        EXPECT_EQ(kept[k].Name, names[k]);
    }
    EXPECT_EQ(bytes(StudentsFileName).toHex(), studentsWithout("ANA").toHex());

    // The results of the others, in their order, byte for byte; "CARLA" is not "CARLA ".
    const QByteArray keptResults = bytes(ResultsFileName);
    EXPECT_EQ(keptResults.size(), 5 * int(TResultRec::Size));
    EXPECT_EQ(keptResults.toHex(), resultsWithout("ANA").toHex());

    // The copies stay on disk with the kept records; the ranking is not touched.
    EXPECT_EQ(bytes(StudentsCopyFileName), bytes(StudentsFileName));
    EXPECT_EQ(bytes(ResultsCopyFileName), keptResults);
    EXPECT_EQ(bytes(RankingFileName), ranking);
    expectNoReplacementLeft();
}

TEST_F(RemovalFiles, OtherCasesKeepEverythingElseInPlace) {
    struct Case {
        const char* what;
        QString removed;
        std::vector<TResultRec> results;
    };
    const std::vector<Case> cases{
        {"the last student: no other Id changes", QStringLiteral("DÉBORA"), results},
        {"a name with a trailing blank only", QStringLiteral("CARLA "), results},
        {"a student without results",
         QStringLiteral("BETO"),
         {result(QStringLiteral("ANA"), 1), result(QStringLiteral("BETOS"), 2)}},
        {"an empty results file", QStringLiteral("ANA"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results = c.results;
        writeFiles();
        const QByteArray studentsBefore = bytes(StudentsFileName);

        RemoveStudent(dir.path(), c.removed, {});

        const QByteArray after = bytes(StudentsFileName);
        EXPECT_EQ(after.toHex(), studentsWithout(c.removed).toHex());
        // Records before the removed one are the same bytes as before.
        const qsizetype at =
            std::find_if(students.begin(), students.end(),
                         [&](const TStudentRec& s) { return s.Name == c.removed; }) -
            students.begin();
        EXPECT_EQ(after.left(at * TStudentRec::Size), studentsBefore.left(at * TStudentRec::Size));
        EXPECT_EQ(bytes(ResultsFileName).toHex(), resultsWithout(c.removed).toHex());
        expectNoReplacementLeft();
    }
}

TEST_F(RemovalFiles, GaugeEndsThePassesAtTenTwentySixtyAndHundred) {
    struct Case {
        const char* what;
        std::vector<TResultRec> results;
        std::vector<int> shown;
    };
    // Five students (last 4), four kept (last 3); base + trunc(step * i / last).
    const std::vector<Case> cases{
        {"three results, two kept",
         {result("BETO", 1), result("ANA", 1), result("CARLA ", 1)},
         {0, 2, 5, 7, 10, 13, 16, 20, 40, 60, 100}},
        // A pass over a single record does not move the gauge; neither does an empty one.
        {"one result, kept", {result("BETO", 1)}, {0, 2, 5, 7, 10, 13, 16, 20, 100}},
        {"no results", {}, {0, 2, 5, 7, 10, 13, 16, 20, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results = c.results;
        writeFiles();
        std::vector<int> shown;
        RemoveStudent(dir.path(), QStringLiteral("ANA"), [&](int v) { shown.push_back(v); });
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(RemovalFiles, MissingStudentsFileFailsBeforeAnythingIsWritten) {
    QFile::remove(path(StudentsFileName));
    const QByteArray resultsBefore = bytes(ResultsFileName);
    try {
        RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::FileNotFound);
    }
    EXPECT_FALSE(QFile::exists(path(StudentsCopyFileName)));
    EXPECT_EQ(bytes(ResultsFileName), resultsBefore);
}

namespace {

// A real obstacle in the way of one pass: a full disk (the file leads to /dev/full) or a
// file that cannot be written (a directory stands in its place).
enum class Obstacle { FullDisk, Unwritable };

struct FailureCase {
    int pass;
    Obstacle obstacle;
};

std::string caseName(const ::testing::TestParamInfo<FailureCase>& info) {
    return "Pass" + std::to_string(info.param.pass) +
           (info.param.obstacle == Obstacle::FullDisk ? "FullDisk" : "Unwritable");
}

class RemovalFailure : public RemovalFiles, public ::testing::WithParamInterface<FailureCase> {
protected:
    // The file each pass writes: the two copies, and the replacements of the live files.
    QString blockedPath(int pass) const {
        switch (pass) {
        case 1:
            return path(StudentsCopyFileName);
        case 2:
            return replacementPath(path(StudentsFileName));
        case 3:
            return path(ResultsCopyFileName);
        default:
            return replacementPath(path(ResultsFileName));
        }
    }
    void block(const QString& file, Obstacle obstacle) {
        QFile::remove(file);
        if (obstacle == Obstacle::FullDisk) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), file));
        } else {
            ASSERT_TRUE(QDir().mkdir(file));
        }
    }
};

} // namespace

TEST_P(RemovalFailure, LeavesTheStudentListedOrGoneWithAllHisResults) {
    const FailureCase c = GetParam();
    const QByteArray studentsBefore = bytes(StudentsFileName);
    const QByteArray resultsBefore = bytes(ResultsFileName);
    block(blockedPath(c.pass), c.obstacle);
    // A copy that cannot be written stops the removal; a new live file that cannot be
    // written beside the old one gives way to rewriting the old one from its copy.
    const bool copyBlocked = c.pass == 1 || c.pass == 3;

    std::vector<int> shown;
    QString failure;
    try {
        RemoveStudent(dir.path(), QStringLiteral("ANA"), [&](int v) { shown.push_back(v); });
    } catch (const IoError& e) {
        failure = e.message();
    }
    if (!copyBlocked) {
        EXPECT_EQ(failure, QString());
        EXPECT_EQ(bytes(StudentsFileName).toHex(), studentsWithout("ANA").toHex());
        EXPECT_EQ(bytes(ResultsFileName).toHex(), resultsWithout("ANA").toHex());
        EXPECT_EQ(shown.back(), 100);
        return;
    }
    EXPECT_EQ(failure, c.obstacle == Obstacle::FullDisk ? QStringLiteral("Disk full")
                                                        : QStringLiteral("File access denied"));
    // The student is still listed with all his results: the students file changes only
    // once the results are written back.
    EXPECT_EQ(bytes(StudentsFileName).toHex(), studentsBefore.toHex());
    EXPECT_EQ(bytes(ResultsFileName).toHex(), resultsBefore.toHex());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 100), 0);
    // The new students file made ready in pass 2 goes again.
    expectNoReplacementLeft();

    // Once the obstacle is gone the same removal goes through.
    const QString blocked = blockedPath(c.pass);
    if (c.obstacle == Obstacle::FullDisk) {
        QFile::remove(blocked);
    } else {
        QDir().rmdir(blocked);
    }
    RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
    EXPECT_EQ(bytes(StudentsFileName).toHex(), studentsWithout("ANA").toHex());
    EXPECT_EQ(bytes(ResultsFileName).toHex(), resultsWithout("ANA").toHex());
}

INSTANTIATE_TEST_SUITE_P(
    EachPass, RemovalFailure,
    ::testing::Values(FailureCase{1, Obstacle::FullDisk}, FailureCase{1, Obstacle::Unwritable},
                      FailureCase{2, Obstacle::FullDisk}, FailureCase{2, Obstacle::Unwritable},
                      FailureCase{3, Obstacle::FullDisk}, FailureCase{3, Obstacle::Unwritable},
                      FailureCase{4, Obstacle::FullDisk}, FailureCase{4, Obstacle::Unwritable}),
    caseName);

TEST(RecordReplacement, KeepsTheLiveFilesModeAndLeavesNothingBeside) {
    TempDataDir dir(false);
    const QString live = dir.file(QStringLiteral("dac004.dbx"));
    testing_support::writeBytes(live, QByteArray(80, 'x'));
    ASSERT_TRUE(QFile::setPermissions(live, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
    const QFile::Permissions mode = QFile::permissions(live);

    replaceRecordFile(live, 80, std::vector<std::uint8_t>(160, 0x41));

    EXPECT_EQ(fileBytes(live), QByteArray(160, 'A'));
    EXPECT_EQ(QFile::permissions(live), mode);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"dac004.dbx"});
}

TEST_F(RemovalFiles, WithNoRoomForANewFileTheLiveOnesAreRewrittenFromTheirCopies) {
    // Every new file beside a live one meets a full disk; the live files themselves have
    // the room they already take.
    {
        testing_support::FaultPlan plan;
        plan.failOnFile(sys::Call::Write, QStringLiteral(".new"), ENOSPC);
        RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
        EXPECT_GT(plan.failures(), 0);
    }
    EXPECT_EQ(bytes(StudentsFileName).toHex(), studentsWithout("ANA").toHex());
    EXPECT_EQ(bytes(ResultsFileName).toHex(), resultsWithout("ANA").toHex());
    expectNoReplacementLeft();

    // When even the rewrite in place finds the disk full, the removal says so, and the
    // student is still listed with all his results.
    writeFiles();
    const QByteArray studentsBefore = bytes(StudentsFileName);
    const QByteArray resultsBefore = bytes(ResultsFileName);
    try {
        testing_support::FaultPlan plan;
        plan.failOnFile(sys::Call::Write, QStringLiteral(".new"), ENOSPC);
        plan.failOnFile(sys::Call::Write, QString::fromLatin1(ResultsFileName), ENOSPC);
        RemoveStudent(dir.path(), QStringLiteral("BETO"), {});
        ADD_FAILURE() << "the removal did not fail";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Disk full"));
    }
    EXPECT_EQ(bytes(StudentsFileName), studentsBefore);
    EXPECT_EQ(bytes(ResultsFileName), resultsBefore);
}

TEST_F(RemovalFiles, LinkedDataFilesStayLinksAndTheirTargetsChange) {
    // A school keeps the students and the results in a shared store.
    QTemporaryDir store;
    for (const char* name : {StudentsFileName, ResultsFileName}) {
        const QString target = store.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::rename(path(name), target));
        ASSERT_TRUE(QFile::link(target, path(name)));
    }
    RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
    for (const char* name : {StudentsFileName, ResultsFileName}) {
        EXPECT_TRUE(QFileInfo(path(name)).isSymLink()) << name;
    }
    EXPECT_EQ(fileBytes(store.filePath(QString::fromLatin1(StudentsFileName))).toHex(),
              studentsWithout("ANA").toHex());
    EXPECT_EQ(fileBytes(store.filePath(QString::fromLatin1(ResultsFileName))).toHex(),
              resultsWithout("ANA").toHex());
    EXPECT_EQ(QDir(store.path()).entryList(QDir::Files).size(), 2);
}
