// SPDX-License-Identifier: GPL-3.0-or-later
// The keystroke statistics of a typed lesson, their file, and a removal's step.
#include "data/errors.h"
#include "data/record_file.h"
#include "keystats/key_stats.h"
#include "keystats/key_stats_file.h"
#include "keystats/key_stats_follower.h"
#include "keystats/weak_keys.h"
#include "practice/evaluation.h"
#include "students/student_removal.h"
#include "support/data_dir.h"
#include "support/records.h"

#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

namespace {

const CharStats* find(const std::vector<CharStats>& all, char16_t c) {
    for (const CharStats& s : all) {
        if (s.ch == c) {
            return &s;
        }
    }
    return nullptr;
}

// A lesson "ça ã²a" typed with a clock: wrong keys on ç (an l, twice), on ã (the plain
// a, then õ, then â), on ² (the 2 without AltGr) and a pause before the last a.
std::vector<CharStats> typedLesson() {
    KeyStatsRecorder r;
    r.start();
    std::int64_t t = 1000;
    auto key = [&](char16_t expected, char16_t typed, std::int64_t after) {
        t += after;
        r.key(QChar(expected), QChar(typed), expected == typed, t);
    };
    key(u'ç', u'l', 0);
    key(u'ç', u'l', 300);
    key(u'ç', u'ç', 200); // right after a wrong key: not timed
    key(u'a', u'a', 150);
    key(u' ', u' ', 100);
    key(u'ã', u'a', 400);
    key(u'ã', u'õ', 300);
    key(u'ã', u'â', 300);
    key(u'ã', u'ã', 300);
    key(u'²', u'2', 250);
    key(u'²', u'²', 500);
    r.pause();
    key(u'a', u'a', 60000); // the first key after a pause is not timed
    key(u'\r', u'\r', 120);
    return r.finish();
}

} // namespace

TEST(KeyStats, TypedLessonWithWrongKeysDeadKeysAltGrAndAPause) {
    const std::vector<CharStats> all = typedLesson();
    ASSERT_EQ(all.size(), 6u); // \r, space, a, ç, ã, ²

    const CharStats* c = find(all, u'ç');
    ASSERT_TRUE(c);
    EXPECT_EQ(c->asked, 1);
    EXPECT_EQ(c->wrong, 1);
    EXPECT_EQ(c->wrongAtFirst, 2);
    EXPECT_EQ(c->steps, 1);
    EXPECT_EQ(c->confusions[0], (Confusion{u'l', 2}));
    EXPECT_EQ(c->timed, 0);

    // The dead key missed (a), the right dead key with the wrong letter (õ), the dead
    // key's key with a Shift it must not have (â): one place, three confusions.
    const CharStats* a = find(all, u'ã');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->steps, 2);
    EXPECT_EQ(a->asked, 1);
    EXPECT_EQ(a->wrong, 1);
    EXPECT_EQ(a->wrongAtFirst, 1);
    EXPECT_EQ(a->wrongAtSecond, 1);
    EXPECT_EQ(a->wrongModifier, 1);
    EXPECT_EQ(a->confusions[0].count, 1);
    EXPECT_EQ(a->confusions[1].count, 1);
    EXPECT_EQ(a->confusions[2].count, 1);

    const CharStats* sq = find(all, u'²');
    ASSERT_TRUE(sq);
    EXPECT_EQ(sq->wrongModifier, 1);
    EXPECT_EQ(sq->confusions[0], (Confusion{u'2', 1}));

    // "a": asked twice, timed once (150 ms); the key after the pause is not timed.
    const CharStats* plain = find(all, u'a');
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->asked, 2);
    EXPECT_EQ(plain->wrong, 0);
    EXPECT_EQ(plain->timed, 1);
    EXPECT_EQ(plain->meanMs, 150);
    const CharStats* enter = find(all, u'\r');
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->timed, 1);
    EXPECT_EQ(enter->meanMs, 120);
}

TEST(KeyStats, RobustMeanLeavesOutHesitationsAndBursts) {
    EXPECT_DOUBLE_EQ(interquartileMean({}), 0);
    EXPECT_DOUBLE_EQ(interquartileMean({200, 100}), 150);
    EXPECT_DOUBLE_EQ(interquartileMean({100, 5000, 110, 120, 10, 115, 118, 9000}),
                     (110 + 115 + 118 + 120) / 4.0);
}

namespace {

LessonKeyStats sample(const char* student, std::int16_t lesson, std::uint16_t attempt) {
    LessonKeyStats s;
    s.student = QString::fromUtf8(student);
    s.lesson = lesson;
    s.attempt = attempt;
    s.seed = 0xdeadbeef;
    s.year = 2027;
    s.month = 1;
    s.day = 3;
    s.chars = typedLesson();
    return s;
}

void enrol(const TempDataDir& dir, const std::vector<const char*>& names) {
    std::vector<TStudentRec> students{studentRecord(0, "LIVRE", "", 1, 0)};
    std::int16_t id = 1;
    for (const char* n : names) {
        students.push_back(studentRecord(id++, n, "", 2, 0));
    }
    writeRecords(dir.path(), StudentsFileName, students);
    writeRecords(dir.path(), ResultsFileName, std::vector<TResultRec>{});
}

} // namespace

TEST(KeyStatsFile, RecordsRoundTripAndAFolderWithoutTheFileHasNone) {
    TempDataDir dir;
    EXPECT_TRUE(readKeyStats(dir.path()).empty());
    const LessonKeyStats first = sample("JOÃO", 3, 1);
    LessonKeyStats emptyOne = sample("ANA", ReforcoLesson, 2);
    emptyOne.chars.clear();
    const LessonKeyStats& empty = emptyOne;
    const LessonKeyStats third = sample("ANA", 4, 7);
    for (const LessonKeyStats* s : {&first, &empty, &third}) {
        appendKeyStats(dir.path(), *s);
    }
    const std::vector<LessonKeyStats> back = readKeyStats(dir.path());
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], first);
    EXPECT_EQ(back[1], empty);
    EXPECT_EQ(back[2], third);
    EXPECT_EQ(
        fileBytes(dir.file(QString::fromLatin1(KeyStatsFileName))).size(),
        qsizetype(KeyStatsRecordSize * (1 + 1 + first.chars.size() + 1 + 1 + third.chars.size())));

    // The bytes as documented: header, then the lesson record little-endian.
    const QByteArray bytes = fileBytes(dir.file(QString::fromLatin1(KeyStatsFileName)));
    EXPECT_EQ(bytes.left(13), QByteArray("DACILO TECLAS"));
    EXPECT_EQ(bytes.at(16), 1);
    EXPECT_EQ(bytes.at(18), 48);
    EXPECT_EQ(bytes.at(48), 1); // lesson record
    EXPECT_EQ(std::uint8_t(bytes.at(48 + 2)), first.chars.size());
    EXPECT_EQ(bytes.at(48 + 4), 3);                  // lesson
    EXPECT_EQ(std::uint8_t(bytes.at(48 + 8)), 0xef); // seed, low byte first
}

TEST(KeyStatsFile, BrokenLessonsArePassedOverAndForeignFilesRefused) {
    const std::vector<std::uint8_t> header = keyStatsHeader();
    const std::vector<std::uint8_t> one = encodeLessonKeyStats(sample("ANA", 1, 1));
    // A lesson cut short, then a whole one.
    std::vector<std::uint8_t> bytes = header;
    bytes.insert(bytes.end(), one.begin(), one.end() - std::ptrdiff_t(KeyStatsRecordSize));
    bytes.insert(bytes.end(), one.begin(), one.end());
    bytes.insert(bytes.end(), 10, 0); // a partial record at the end
    const auto read = decodeKeyStats(bytes.data(), bytes.size());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], sample("ANA", 1, 1));

    std::vector<std::uint8_t> foreign(96, 'x');
    EXPECT_THROW(decodeKeyStats(foreign.data(), foreign.size()), DaciloError);
    std::vector<std::uint8_t> later = header;
    later[16] = 2;
    EXPECT_THROW(decodeKeyStats(later.data(), later.size()), DaciloError);

    TempDataDir dir;
    writeBytes(dir.file(QString::fromLatin1(KeyStatsFileName)), QByteArray(96, 'x'));
    EXPECT_THROW(appendKeyStats(dir.path(), sample("ANA", 1, 1)), DaciloError);
    EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(KeyStatsFileName))), QByteArray(96, 'x'));
}

TEST(KeyStatsFile, RemovalTakesOutTheStudentsStatisticsAndNothingElse) {
    TempDataDir dir;
    enrol(dir, {"ANA", "ANABELA", "BETO"});
    const std::vector<LessonKeyStats> lessons = {sample("ANA", 1, 1), sample("ANABELA", 1, 1),
                                                 sample("ANA", 2, 1), sample("BETO", 1, 1),
                                                 sample("ANA", ReforcoLesson, 1)};
    for (const LessonKeyStats& s : lessons) {
        appendKeyStats(dir.path(), s);
    }
    RemoveStudent(dir.path(), QStringLiteral("ANA"), {});
    const std::vector<LessonKeyStats> left = readKeyStats(dir.path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], lessons[1]);
    EXPECT_EQ(left[1], lessons[3]);

    // A removal that stopped before its last step left BETO's figures behind: the next
    // removal takes them too.
    TempDataDir stopped;
    enrol(stopped, {"ANA"});
    appendKeyStats(stopped.path(), sample("BETO", 1, 1));
    appendKeyStats(stopped.path(), sample("ANA", 1, 1));
    RemoveStudent(stopped.path(), QStringLiteral("NINGUEM"), {});
    ASSERT_EQ(readKeyStats(stopped.path()).size(), 1u);
    EXPECT_EQ(readKeyStats(stopped.path())[0].student, QStringLiteral("ANA"));

    // Without the file a removal works as before and makes none.
    TempDataDir without;
    enrol(without, {"ANA"});
    RemoveStudent(without.path(), QStringLiteral("ANA"), {});
    EXPECT_FALSE(QFile::exists(without.file(QString::fromLatin1(KeyStatsFileName))));
}

TEST(KeyStatsFollower, FilesALessonOnlyOnceItsResultIsRecordedWithItsAttempt) {
    TempDataDir dir;
    enrol(dir, {"ANA"});
    auto result = [&](const char* name, std::int16_t lesson) {
        LessonFigures f;
        f.studentName = QString::fromLatin1(name);
        f.lesson = lesson;
        f.verdict = PassedVerdict;
        ResultFile results(dir.path(), ResultsFileName);
        appendResult(results, makeResultRecord(f, QStringLiteral("3/1/27")));
    };
    result("ANA", 2);
    result("BETO", 2);
    KeyStatsFollower follower;
    auto lesson = [&](const char* name) {
        follower.begin(dir.path(), QString::fromLatin1(name), 2);
        follower.typingChanged(true);
        follower.key(QChar(u'a'), QChar(u's'), false);
        follower.key(QChar(u'a'), QChar(u'a'), true);
        follower.finish();
        // The window tells the Enter that ended the lesson after its result dialog.
        follower.key(QChar(13), QChar(13), true);
    };
    lesson("ANA");
    follower.fileNow(); // no result yet: nothing is filed
    EXPECT_TRUE(readKeyStats(dir.path()).empty());
    result("ANA", 2);
    follower.fileNow();
    std::vector<LessonKeyStats> filed = readKeyStats(dir.path());
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed[0].student, QStringLiteral("ANA"));
    EXPECT_EQ(filed[0].lesson, 2);
    EXPECT_EQ(filed[0].attempt, 2);
    ASSERT_EQ(filed[0].chars.size(), 2u);
    EXPECT_EQ(filed[0].chars[0].ch, u'\r');
    EXPECT_EQ(filed[0].chars[0].asked, 1); // once, not twice
    EXPECT_EQ(filed[0].chars[1].wrong, 1);

    // A lesson whose result went to another student's record, and one of the practice
    // account, leave nothing.
    lesson("ANA");
    result("BETO", 2);
    follower.fileNow();
    lesson("LIVRE");
    result("LIVRE", 2);
    follower.fileNow();
    EXPECT_EQ(readKeyStats(dir.path()).size(), 1u);
}
