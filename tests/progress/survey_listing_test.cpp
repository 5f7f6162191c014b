// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "progress/survey_listing.h"
#include "support/data_dir.h"

#include "survey_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace dacilo;
using namespace testing_support;

namespace {

// These tests pin down how stored results become survey text, in three layers. The formatting
// functions are checked on bare numbers, then SurveyListing on records added by hand, then
// listResults on a results file in a temporary data folder. The file tests write their records
// first and then call list, which gathers what the two callbacks receive and what the call
// returns. Expected cells are compared as exact text, so padding and trailing blanks count.
TResultRec result(const char* name, std::int16_t lesson, std::int16_t speed, float precision,
                  std::int16_t minutes, std::int16_t seconds, const char* verdict,
                  const char* date = "3/4/24") {
    return surveyResult(name, lesson, speed, precision, minutes, seconds, verdict, date);
}

// Holds what one listing run handed out: rows with their row numbers, the gauge percentages in the
// order they came, and the returned totals.
struct Listed {
    std::vector<std::pair<int, SurveyRow>> rows;
    std::vector<int> gauge;
    SurveyResult result;
};

// The callbacks fill the local out while listResults runs. If listResults throws, out is lost with
// the rows already collected, so a test that needs those rows must call listResults itself.
Listed list(const QString& dir, const char* name, int first, int last) {
    Listed out;
    out.result = listResults(
        dir, QString::fromUtf8(name), first, last,
        [&](int row, const SurveyRow& cells) { out.rows.emplace_back(row, cells); },
        [&](int percent) { out.gauge.push_back(percent); });
    return out;
}

// The cells stand in the order number, speed, accuracy, duration, date, lesson, verdict. The
// average row uses the same seven places, with "Media" in the first and the rating in the last.
SurveyRow row(const char* c0, const char* c1, const char* c2, const char* c3, const char* c4,
              const char* c5, const char* c6) {
    return {QString::fromUtf8(c0), QString::fromUtf8(c1), QString::fromUtf8(c2),
            QString::fromUtf8(c3), QString::fromUtf8(c4), QString::fromUtf8(c5),
            QString::fromUtf8(c6)};
}

} // namespace

// The width is a minimum: 245 at width 6 gets three blanks in front, while 1234567 keeps its seven
// digits.
TEST(SurveyFormats, IntegersArePaddedButNeverCut) {
    EXPECT_EQ(padInt(245, 6), QStringLiteral("   245"));
    EXPECT_EQ(padInt(-3, 6), QStringLiteral("    -3"));
    EXPECT_EQ(padInt(1234567, 6), QStringLiteral("1234567"));
    EXPECT_EQ(padInt(0, 0), QStringLiteral("0"));
}

// Rounding has to look at the exact binary value. Multiplying by 100 first would turn the double
// 0.995 into exactly 99.5 and give 1.00, where the exact value lies below the half and gives 0.99.
TEST(SurveyFormats, FixedPointRoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {87.125, 5, "87.13"},          // an exact half goes up
        {-87.125, 0, "-87.13"},        // and away from zero below it
        {9.5, 5, " 9.50"},             // blanks in front to the width
        {100.0, 5, "100.00"},          // a longer text is not cut
        {95.24, 6, " 95.24"},          //
        {99.999, 0, "100.00"},         // the carry runs through the integer part
        {0.004, 0, "0.00"},            //
        {2.675, 0, "2.67"},            // the double 2.675 lies just below the half
        {double(0.995f), 0, "1.00"},   // the 4-byte real 0.995 lies just above it
        {0.995, 0, "0.99"},            // while the 8-byte one lies just below
        {double(0.005f), 0, "0.00"},   //
        {1e6 + 0.125, 0, "1000000.13"} // large values keep every digit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed2(c.value, c.width), QString::fromLatin1(c.text)) << c.value;
    }
}

// Seconds always take two digits and minutes are not split into hours. A mean drops its fraction
// of a second: 7199 / 2 = 3599.5 s gives 59:59, where rounding would give 60:00.
TEST(SurveyFormats, DurationsAndTheirMeans) {
    EXPECT_EQ(durationText(3, 7), QStringLiteral("3:07"));
    EXPECT_EQ(durationText(12, 45), QStringLiteral("12:45"));
    EXPECT_EQ(durationText(0, 5), QStringLiteral("0:05"));
    EXPECT_EQ(durationText(0, 0), QStringLiteral("0:00"));
    EXPECT_EQ(meanDurationText(125.5, 1), QStringLiteral("2:05"));
    EXPECT_EQ(meanDurationText(251, 2), QStringLiteral("2:05"));   // 125.5 s
    EXPECT_EQ(meanDurationText(7199, 2), QStringLiteral("59:59")); // 3599.5 s
    EXPECT_EQ(meanDurationText(3600, 1), QStringLiteral("60:00"));
}

// The percentage is passed * 100 / (passed + failed), cut to a whole number, and the rating is
// chosen from that cut value. So 599 of 1000 is 59, still "Regular ", although 59.9 would round up
// to the next band.
TEST(SurveyFormats, RatingOfThePassPercentage) {
    struct Case {
        int passed, failed, percentage;
        const char* rating;
    };
    // The cases sit on both sides of the limits at 1, 60, 70, 80 and 90. The blanks at the end of
    // most ratings are part of the text, and "Muito Bom" has none.
    const Case cases[] = {
        {0, 5, 0, "---------  "},   {1, 100, 0, "---------  "}, {1, 99, 1, "Regular "},
        {599, 401, 59, "Regular "}, {6, 4, 60, "Bom "},         {69, 31, 69, "Bom "},
        {7, 3, 70, "Muito Bom"},    {79, 21, 79, "Muito Bom"},  {8, 2, 80, "Otimo "},
        {89, 11, 89, "Otimo "},     {9, 1, 90, "Excelente "},   {4, 0, 100, "Excelente "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passPercentage(c.passed, c.failed), c.percentage) << c.passed << "/" << c.failed;
        EXPECT_EQ(ratingText(c.percentage), QString::fromLatin1(c.rating)) << c.percentage;
    }
}

// The first argument is the record's index from 0 and the second is the last index, so the last
// record gives exactly 100. With a last index of 0 or less there is no step at all, which differs
// from a step of 0.
TEST(SurveyFormats, GaugeStepsReachAHundredAtTheLastRecord) {
    EXPECT_EQ(gaugeStep(0, 0), std::nullopt);
    EXPECT_EQ(gaugeStep(0, -1), std::nullopt);
    EXPECT_EQ(gaugeStep(0, 3), 0);
    EXPECT_EQ(gaugeStep(1, 3), 33);
    EXPECT_EQ(gaugeStep(2, 3), 66);
    EXPECT_EQ(gaugeStep(3, 3), 100);
    // The product 32766 * 100 does not fit in 16 bits, so it needs a wider type. The quotient,
    // 99.99, is cut to 99: only the last record shows 100.
    EXPECT_EQ(gaugeStep(32766, 32767), 99);
}

// Each add returns the finished row and feeds the sums behind averageRow. Accuracy is padded to 5
// in a result row but to 6 in the average row, hence the blank in " 93.56". One pass out of two is
// 50 %, which rates "Regular ".
TEST(SurveyListing, ResultRowsAndTheAverageRow) {
    SurveyListing listing(QStringLiteral("ANA"), 1, 10);
    EXPECT_EQ(listing.add(result("ANA", 3, 200, 87.125f, 3, 7, "Aprovado", "10/11/2024")),
              row("1", "   200", "87.13", "3:07", "10/11/2024", "3", "Aprovado "));
    EXPECT_EQ(listing.add(result("ANA", 10, 201, 100.0f, 12, 45, "Reprovado")),
              row("2", "   201", "100.00", "12:45", "3/4/24", "10", "Reprovado "));
    EXPECT_EQ(listing.found(), 2);
    // Speeds 200 and 201; accuracy (87.125 + 100) / 2 = 93.5625; (187 + 765) / 2 = 476 s.
    EXPECT_EQ(listing.averageRow(),
              row("Media", "200.50", " 93.56", "7:56", "--------", "---", "Regular "));
}

// Summing in 8-byte reals would give 77.575001 on average and print 77.58, so the type of the
// running sum shows in the text.
TEST(SurveyListing, SumsAccuracyInFourByteReals) {
    // 68.75 + 86.4 is 155.149994 as a 4-byte real (77.57 on average), 155.150002 exactly.
    SurveyListing listing(QStringLiteral("ANA"), 1, 1);
    listing.add(result("ANA", 1, 100, 68.75f, 0, 5, "Aprovado"));
    listing.add(result("ANA", 1, 100, 86.4f, 0, 6, "Aprovado"));
    const SurveyRow average = listing.averageRow();
    EXPECT_EQ(average[2], QStringLiteral(" 77.57"));
    EXPECT_EQ(average[3], QStringLiteral("0:05")); // 5.5 s
    EXPECT_EQ(average[6], QStringLiteral("Excelente "));
}

// Both ends of the range belong to it, and the name must agree in case, length and trailing
// blanks.
TEST(SurveyListing, MatchesTheExactNameAndTheLessonRange) {
    const SurveyListing listing(QStringLiteral("ANA"), 2, 4);
    struct Case {
        const char* name;
        std::int16_t lesson;
        bool listed;
    };
    const Case cases[] = {{"ANA", 2, true},   {"ANA", 4, true},  {"ANA", 1, false},
                          {"ANA", 5, false},  {"Ana", 3, false}, {"ANA ", 3, false},
                          {"ANAS", 3, false}, {"", 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(listing.matches(result(c.name, c.lesson, 1, 1, 0, 1, "Aprovado")), c.listed)
            << c.name << " " << c.lesson;
    }
}

// Gives each test its own data folder, so records written by one test cannot reach another.
class SurveyFile : public ::testing::Test {
protected:
    void write(const std::vector<TResultRec>& recs) {
        writeRecords(dir.path(), ResultsFileName, recs);
    }
    TempDataDir dir;
};

// Nothing is written here, so the results file the folder comes with must exist and be readable.
// With no match the average stays a default row, with no "Media" cell and no division by zero.
TEST_F(SurveyFile, AnEmptyFileListsNothingAndNeverMovesTheGauge) {
    const Listed l = list(dir.path(), "ANA", 1, 48);
    EXPECT_EQ(l.result.found, 0);
    EXPECT_TRUE(l.rows.empty());
    EXPECT_TRUE(l.gauge.empty());
    EXPECT_EQ(l.result.average, SurveyRow{});
    EXPECT_EQ(foundText(l.result.found), QStringLiteral("Lições encontradas: 0"));
}

// A single record has last index 0, for which gaugeStep gives no step, so the gauge stays empty
// whether or not the record matches.
TEST_F(SurveyFile, OneRecordIsListedByTheSameRuleWithoutGauge) {
    write({result("ANA", 1, 150, 95.5f, 1, 2, "Aprovado")});
    const Listed mine = list(dir.path(), "ANA", 1, 1);
    ASSERT_EQ(mine.rows.size(), 1u);
    EXPECT_EQ(mine.rows[0].first, 1);
    EXPECT_TRUE(mine.gauge.empty());
    EXPECT_EQ(mine.result.average,
              row("Media", "150.00", " 95.50", "1:02", "--------", "---", "Excelente "));

    const Listed other = list(dir.path(), "ANA", 2, 2);
    EXPECT_EQ(other.result.found, 0);
    EXPECT_TRUE(other.gauge.empty());
}

TEST_F(SurveyFile, ListsInFileOrderSkippingOtherStudentsAndLessons) {
    // The records that must be skipped carry speed 999, accuracy 10 and 9:09, so one slipping
    // through would upset the averages as well as the row count.
    write({result("ANA", 2, 100, 90, 1, 0, "Aprovado"),
           result("ana", 2, 999, 10, 9, 9, "Aprovado"), // another student
           result("BRUNO", 2, 999, 10, 9, 9, "Aprovado"),
           result("ANA", 1, 999, 10, 9, 9, "Aprovado"), // outside the range
           result("ANA", 2, 120, 80, 2, 0, "Reprovado"),
           result("ANA", 3, 999, 10, 9, 9, "Aprovado"), // outside the range
           result("ANA", 2, 140, 70, 3, 0, "Aprovado")});
    const Listed l = list(dir.path(), "ANA", 2, 2);
    ASSERT_EQ(l.result.found, 3);
    ASSERT_EQ(l.rows.size(), 3u);
    const char* speeds[] = {"   100", "   120", "   140"};
    const char* verdicts[] = {"Aprovado ", "Reprovado ", "Aprovado "};
    for (std::size_t i = 0; i < 3; ++i) {
        // Row numbers count the listed rows, not the records in the file: the record at index 4 is
        // row 2. The callback's number and the first cell must agree.
        EXPECT_EQ(l.rows[i].first, int(i) + 1);
        EXPECT_EQ(l.rows[i].second[0], QString::number(i + 1));
        EXPECT_EQ(l.rows[i].second[1], QString::fromLatin1(speeds[i]));
        EXPECT_EQ(l.rows[i].second[6], QString::fromLatin1(verdicts[i]));
    }
    // 2 of 3 passed: 66 %.
    EXPECT_EQ(l.result.average,
              row("Media", "120.00", " 80.00", "2:00", "--------", "---", "Bom "));
    // After every one of the 7 records: trunc(i * 100 / 6).
    EXPECT_EQ(l.gauge, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));

    // The same file searched for "ana" finds only the lower-case record, with the range now open
    // to lessons 1 to 48.
    const Listed lowerCase = list(dir.path(), "ana", 1, 48);
    ASSERT_EQ(lowerCase.result.found, 1);
    EXPECT_EQ(lowerCase.rows[0].second[1], QStringLiteral("   999"));
}

// 1 * 100 / 101 is 0.99, cut to 0, so the student gets the dashes of someone who never passed.
TEST_F(SurveyFile, OnePassAmongAHundredAndOneRatesAsNone) {
    std::vector<TResultRec> recs(100, result("ANA", 1, 50, 50, 0, 30, "Reprovado"));
    recs.push_back(result("ANA", 1, 50, 50, 0, 30, "Aprovado"));
    write(recs);
    const Listed l = list(dir.path(), "ANA", 1, 1);
    EXPECT_EQ(l.result.found, 101);
    EXPECT_EQ(l.result.average[6], QStringLiteral("---------  "));
    EXPECT_EQ(l.rows.back().second[0], QStringLiteral("101"));
}

TEST_F(SurveyFile, AMissingFileFailsWithItsMessage) {
    QFile::remove(dir.file(QString::fromLatin1(ResultsFileName)));
    try {
        list(dir.path(), "ANA", 1, 48);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "listed without a results file";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("File not found"));
    }
}

TEST_F(SurveyFile, AReadErrorEndsTheListingAfterTheRowsAlreadyHandedOn) {
    write({result("ANA", 1, 100, 90, 1, 0, "Aprovado"), result("ANA", 1, 110, 90, 1, 0, "Aprovado"),
           result("ANA", 1, 120, 90, 1, 0, "Aprovado")});
    // Declared outside the try block so that the rows delivered before the exception can still be
    // checked after it.
    std::vector<int> rows;
    const QString path = dir.file(QString::fromLatin1(ResultsFileName));
    try {
        // The first row's callback cuts the file to one record, so reading the second must fail.
        // This needs records to be read one at a time between callbacks; a listing that loaded all
        // three beforehand would finish and reach FAIL.
        listResults(dir.path(), QStringLiteral("ANA"), 1, 1, [&](int row, const SurveyRow&) {
            rows.push_back(row);
            // The file loses its last records while the listing runs.
            QFile::resize(path, qint64(TResultRec::Size));
        });
        FAIL() << "the listing read past the end of the file";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Read beyond end of file"));
    }
    // The row handed on before the error stays delivered, and no row follows it.
    EXPECT_EQ(rows, std::vector<int>{1});
}
