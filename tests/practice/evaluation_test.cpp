// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "practice/evaluation.h"
#include "support/data_dir.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

// Each case is judged as lesson 7 of 40 against 100 keys per minute and 90 per cent. Equality
// fails on either side, so 101 at 90.01 passes while 101 at 90.0 does not.
TEST(Judgement, BothMinimumsMustBeExceeded) {
    struct {
        int speed;
        double accuracy;
        bool passed;
    } const cases[] = {
        {100, 95.0, false}, // speed only reaches the minimum
        {101, 90.0, false}, // accuracy only reaches the minimum
        {101, 90.01, true}, {100, 90.0, false}, {250, 89.99, false}, {0, 100.0, false},
    };
    for (const auto& c : cases) {
        const Judgement j = judgeAgainstMinimums(7, 40, std::int16_t(c.speed), c.accuracy, 100, 90);
        EXPECT_EQ(j.passed, c.passed) << c.speed << " / " << c.accuracy;
        EXPECT_EQ(j.verdict, c.passed ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
        // A pass unlocks lesson 8; a failure keeps the student on 7.
        EXPECT_EQ(j.nextLesson, c.passed ? 8 : 7);
    }
}

// With passing figures 39 leads to 40, but 40 stays at 40, so the lesson number never goes past
// the total.
TEST(Judgement, PromotionStopsAtTheLastLesson) {
    EXPECT_EQ(judgeAgainstMinimums(5, 40, 101, 95, 100, 90).nextLesson, 6);
    EXPECT_EQ(judgeAgainstMinimums(39, 40, 101, 95, 100, 90).nextLesson, 40);
    EXPECT_EQ(judgeAgainstMinimums(40, 40, 101, 95, 100, 90).nextLesson, 40);
}

TEST(Accuracy, RightKeysOverAllKeys) {
    EXPECT_DOUBLE_EQ(lessonAccuracy(90, 10), 90.0);
    EXPECT_DOUBLE_EQ(lessonAccuracy(300, 20), 93.75);
    EXPECT_DOUBLE_EQ(lessonAccuracy(427, 0), 100.0);
    EXPECT_DOUBLE_EQ(lessonAccuracy(0, 12), 0.0);
    // No keys at all counts as 0 per cent, so the division by zero never takes place.
    EXPECT_DOUBLE_EQ(lessonAccuracy(0, 0), 0.0);
    // Far more keys than a lesson holds still give the true quotient.
    EXPECT_DOUBLE_EQ(lessonAccuracy(30000, 2767), 3000000.0 / 32767.0);
}

// promoteStudent returns whether it wrote: true for a higher lesson, false when the stored one is
// already as high.
TEST(Promotion, RaisesTheHighestLessonButNeverLowersIt) {
    TempDataDir dir(false);
    const std::vector<TStudentRec> students{
        {0, QStringLiteral("LIVRE"), QString(), 1, QStringLiteral("1/1/24"), 0,
         QStringLiteral("INICIANTE")},
        {1, QStringLiteral("ANA"), QStringLiteral("X1"), 5, QStringLiteral("2/2/24"), 1,
         QStringLiteral("BASICO")},
        {2, QStringLiteral("BETO"), QString(), 6, QStringLiteral("3/3/24"), 2,
         QStringLiteral("INTERMEDIARIO")}};
    writeRecords(dir.path(), StudentsFileName, students);
    StudentFile file(dir.path(), StudentsFileName);

    const QByteArray before = fileBytes(dir.file(StudentsFileName));
    // Record 2 already holds 6. A lower lesson and an equal one must both leave the file
    // untouched.
    EXPECT_FALSE(promoteStudent(file, 2, 3));
    EXPECT_FALSE(promoteStudent(file, 2, 6));
    EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), before);

    EXPECT_TRUE(promoteStudent(file, 1, 6));
    // The file is closed again after the promotion, so reading it by another route below sees the
    // finished write.
    EXPECT_FALSE(file.isOpen());
    auto expected = students;
    expected[1].MaxLesson = 6;
    EXPECT_EQ(readRecords<TStudentRec>(dir.path(), StudentsFileName), expected);
    // Only the two bytes of MaxLesson (record 1, offset 40) changed.
    QByteArray changed = before;
    // 71 is the size of a student record, so record 1 begins there. Only the low byte differs
    // between 5 and 6.
    changed[71 + 40] = 6;
    EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), changed);

    // The records are numbered 0 to 2, so number 3 lies past the end and must raise an error
    // instead of extending the file.
    EXPECT_THROW(promoteStudent(file, 3, 9), IoError);
}

// The number of levels beaten, 0 to 5, picks one of six names. 151 at 90.5 per cent beats the
// first three and gives AVANCADO; 150 at 99 per cent beats only two, because the speed just
// reaches the third threshold.
TEST(PracticeClassification, CountsTheLevelsBeatenStrictly) {
    // The installed thresholds: 60/85, 100/88, 150/90, 200/93, 250/95.
    TempDataDir dir;
    LevelFile file(dir.path(), LevelsFileName);
    const std::vector<TLevelRec> levels = readLevels(file);
    ASSERT_EQ(levels.size(), 5u);
    struct {
        int speed;
        float accuracy;
        const char* name;
    } const cases[] = {
        {60, 99.0f, "INICIANTE"},      {61, 85.5f, "BASICO"},      {120, 90.5f, "INTERMEDIARIO"},
        {150, 99.0f, "INTERMEDIARIO"}, {151, 90.5f, "AVANCADO"},   {201, 93.01f, "PROFISSIONAL"},
        {251, 95.0f, "PROFISSIONAL"},  {251, 95.01f, "EXCELENTE"}, {0, 0.0f, "INICIANTE"},
    };
    for (const auto& c : cases) {
        // 251 at exactly 95.0 per cent beats four levels and stays PROFISSIONAL; 95.01 beats the
        // fifth as well.
        EXPECT_EQ(practiceClassification(levelsBeaten(c.accuracy, std::int16_t(c.speed), levels)),
                  QString::fromUtf8(c.name))
            << c.speed << " / " << c.accuracy;
    }
}

// Five levels are required, so a file with four must fail rather than yield a shorter list.
TEST(PracticeClassification, ShortLevelFileFails) {
    TempDataDir dir(false);
    writeRecords(dir.path(), LevelsFileName,
                 std::vector<TLevelRec>{{0, 60, 85}, {1, 100, 88}, {2, 150, 90}, {3, 200, 93}});
    LevelFile file(dir.path(), LevelsFileName);
    // Caught by hand because the error code matters too, not just the exception type.
    try {
        readLevels(file);
        ADD_FAILURE() << "four levels were accepted";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::ReadBeyondEnd);
    }
    // The file must be closed on the error path as well.
    EXPECT_FALSE(file.isOpen());
}

// Pins the stored layout byte by byte: strings carry a length byte and are padded with zeros, and
// numbers are stored low byte first. Seconds come before minutes.
TEST(ResultRecord, BytesOfAnAppendedResult) {
    LessonFigures figures;
    figures.studentName = QStringLiteral("JOSÉ SILVA");
    figures.lesson = 5;
    figures.speed = 101;
    figures.correctKeys = 300;
    figures.wrongKeys = 20; // 93.75 per cent
    figures.minutes = 2;
    figures.seconds = 5;
    figures.verdict = QStringLiteral("Aprovado");
    const TResultRec rec = makeResultRecord(figures, QStringLiteral("07/03/2026"));

    const QByteArray expected = QByteArray::fromHex(
        // StudentName: length 10, "JOSÉ SILVA" in Windows-1252, 20 zero bytes
        "0a4a4f53c92053494c5641"
        "0000000000000000000000000000000000000000"
        "0500"                             // Lesson 5
        "0a30372f30332f32303236"           // Date "07/03/2026"
        "00000000000000000000000000000000" // Spare, all zero
        "6500"                             // Speed 101
        "0080bb42"                         // Precision 93.75
        "0500"                             // Seconds 5
        "0200"                             // Minutes 2
        "084170726f7661646f00");           // Verdict "Aprovado"
    // 31 + 2 + 11 + 16 + 2 + 4 + 2 + 2 + 10 bytes; a slip in the hex text above would show here
    // first.
    ASSERT_EQ(expected.size(), 80);

    TempDataDir dir(false);
    // An empty file is created first, because appending needs a file that already exists.
    writeRecords(dir.path(), ResultsFileName, std::vector<TResultRec>{});
    ResultFile file(dir.path(), ResultsFileName);
    appendResult(file, rec);
    EXPECT_EQ(fileBytes(dir.file(ResultsFileName)), expected);

    // A second result goes after the first, which stays as it was.
    figures.studentName = QStringLiteral("A NAME OF MORE THAN THIRTY CHARACTERS");
    figures.verdict = QStringLiteral("Reprovado");
    // The other figures are reused, so only name, verdict and date differ from the first result.
    appendResult(file, makeResultRecord(figures, QStringLiteral("8/3/26")));
    const QByteArray both = fileBytes(dir.file(ResultsFileName));
    ASSERT_EQ(both.size(), 160);
    EXPECT_EQ(both.left(80), expected);
    const auto stored = readRecords<TResultRec>(dir.path(), ResultsFileName);
    // The name field holds 30 characters; the rest is cut off without an error.
    EXPECT_EQ(stored[1].StudentName, QStringLiteral("A NAME OF MORE THAN THIRTY CHA"));
    EXPECT_EQ(stored[1].Verdict, QStringLiteral("Reprovado"));
}
