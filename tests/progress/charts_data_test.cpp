// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts_fixture.h"
#include "data/errors.h"
#include "progress/chart_data.h"
#include "support/data_dir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace dacilo;
using charts_fixture::result;
using charts_fixture::writeResults;
using testing_support::TempDataDir;

namespace {

// One position of the parallel arrays in ChartResults, widened to int. The defaulted comparison
// lets whole vectors of entries be compared in one expectation.
struct Entry {
    int lesson;
    int speed;
    int precision;
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print entries when a
// comparison fails; otherwise it would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.lesson << ", " << e.speed << ", " << e.precision << "}";
}

// Entries 0..ChartCount, the base entry included.
std::vector<Entry> entries(const ChartResults& r) {
    std::vector<Entry> out;
    // The bound is <= because ChartCount leaves out the base entry at index 0: four results give
    // five entries.
    for (int k = 0; k <= r.ChartCount; ++k) {
        const auto i = std::size_t(k);
        out.push_back({r.ChartLesson[i], r.ChartSpeed[i], r.ChartPrecision[i]});
    }
    return out;
}

// What one load produces: the results and the gauge values in the order they were reported.
struct Loaded {
    ChartResults results;
    std::vector<int> gauge;
};

// Records every value passed to the progress callback. An exception from the load passes through
// unchanged, which the failure test relies on.
Loaded load(const QString& dir, const QString& name) {
    Loaded out;
    out.results = loadChartResults(dir, name, [&](int v) { out.gauge.push_back(v); });
    return out;
}

// Builds results in memory, without a file, but appends and sorts them as a load would leave them,
// because chartTable() is tested on results ordered by lesson.
ChartResults held(const std::vector<std::tuple<int, int, float>>& results) {
    ChartResults r;
    for (const auto& [lesson, speed, precision] : results) {
        r.append(std::int16_t(lesson), std::int16_t(speed), precision);
    }
    sortByLesson(r);
    return r;
}

} // namespace

TEST(ChartLoad, KeepsTheStudentsResultsByExactNameSortedByLesson) {
    TempDataDir dir;
    const QString ana = QStringLiteral("ANA");
    // The speeds 997 to 999 mark the records that must stay out: another case, a trailing space,
    // another name. One of them in the result would be recognised at once.
    writeResults(dir.path(), {result(ana, 3, 150, 97.9f), result(QStringLiteral("ana"), 1, 999),
                              result(ana, 2, 120, 99.99f), result(QStringLiteral("ANA "), 1, 998),
                              result(QStringLiteral("JOÃO"), 1, 997), result(ana, 2, 130, 100.0f),
                              result(ana, 1, 90, 60.5f)});
    const Loaded loaded = load(dir.path(), ana);

    // Lessons 3, 2, 2, 1 in file order: the exchange leaves lesson 2's results reversed.
    const std::vector<Entry> expected{
        {1, 0, 0}, {1, 90, 60}, {2, 130, 100}, {2, 120, 99}, {3, 150, 97}};
    // The leading {1, 0, 0} is the base entry, not a result. Accuracies lose their fraction
    // without rounding: 97.9 becomes 97 and 99.99 becomes 99.
    EXPECT_EQ(entries(loaded.results), expected);
    EXPECT_EQ(loaded.results.highestLesson(), 3);
}

TEST(ChartLoad, GaugeGrowsWithTheRecordsReadAndTheSort) {
    const QString ana = QStringLiteral("ANA");
    const QString other = QStringLiteral("RUI");
    struct Case {
        const char* what;
        std::vector<TResultRec> file;
        std::vector<int> gauge;
    };
    // Reading takes the gauge to 60 in equal steps, whoever the records belong to: three records
    // give 0, 30, 60. Sorting supplies the rest when the student has at least two results: three
    // results add 80 and 100, two add only 100. With a single result among two records nothing is
    // sorted and the gauge stays at 60. A file of one record reports 100 directly, and an empty
    // file reports nothing.
    const std::vector<Case> cases{
        {"empty file", {}, {}},
        {"one record of another student", {result(other, 1, 100)}, {100}},
        {"one record of the student", {result(ana, 1, 100)}, {100}},
        {"two records, one the student's", {result(other, 1, 100), result(ana, 2, 100)}, {0, 60}},
        {"three results of the student",
         {result(ana, 3, 100), result(ana, 2, 100), result(ana, 1, 100)},
         {0, 30, 60, 80, 100}},
        {"two results among three records",
         {result(ana, 3, 100), result(other, 2, 100), result(ana, 1, 100)},
         {0, 30, 60, 100}},
    };
    for (const Case& c : cases) {
        TempDataDir dir;
        writeResults(dir.path(), c.file);
        EXPECT_EQ(load(dir.path(), ana).gauge, c.gauge) << c.what;
    }
}

TEST(ChartLoad, TakesTheFirstFiveHundredResultsOfTheStudent) {
    TempDataDir dir;
    std::vector<TResultRec> file;
    // The records alternate, 1004 in all, so a limit that counted records instead of the student's
    // own results would stop at 250 of them.
    for (int i = 0; i < 502; ++i) {
        file.push_back(result(QStringLiteral("ANA"), 1, i));
        file.push_back(result(QStringLiteral("RUI"), 1, 7));
    }
    writeResults(dir.path(), file);
    const ChartResults r = load(dir.path(), QStringLiteral("ANA")).results;
    // Going over the limit is no error: the load succeeds and leaves out results 501 and 502.
    ASSERT_EQ(r.ChartCount, 500);
    // A sum does not depend on the order in which the sort leaves results of the same lesson. It
    // must be 124750; a result of the other student or one past the limit would change it.
    int sum = 0;
    for (int k = 1; k <= 500; ++k) {
        sum += r.ChartSpeed[std::size_t(k)];
    }
    EXPECT_EQ(sum, 499 * 500 / 2); // speeds 0..499, none of the later ones
}

TEST(ChartLoad, FailuresEndTheLoad) {
    {
        TempDataDir dir;
        QFile::remove(dir.file(QString::fromLatin1(ResultsFileName)));
        // Written out instead of using EXPECT_THROW because the message of the exception is
        // checked too.
        try {
            load(dir.path(), QStringLiteral("ANA"));
            ADD_FAILURE() << "a missing file loaded";
        } catch (const IoError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("File not found"));
        }
    }
    // Values the chart's narrow fields cannot hold.
    const std::vector<TResultRec> outOfRange{
        result(QStringLiteral("ANA"), 256, 100), result(QStringLiteral("ANA"), -1, 100),
        result(QStringLiteral("ANA"), 1, -1), result(QStringLiteral("ANA"), 1, 100, 256.0f),
        result(QStringLiteral("ANA"), 1, 100, -1.0f)};
    // Each bad record gets its own directory and follows a good one, so the failure comes in the
    // middle of a load and has a single possible cause.
    for (const TResultRec& bad : outOfRange) {
        TempDataDir dir;
        writeResults(dir.path(), {result(QStringLiteral("ANA"), 1, 100), bad});
        try {
            load(dir.path(), QStringLiteral("ANA"));
            ADD_FAILURE() << "lesson " << bad.Lesson << " speed " << bad.Speed << " loaded";
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Range check error"));
        }
    }
    // The largest values that fit.
    TempDataDir dir;
    // 255.5 is above 255 but still fits, because its fraction is cut off; 256.0 in the list above
    // does not.
    writeResults(dir.path(), {result(QStringLiteral("ANA"), 255, 32767, 255.5f)});
    EXPECT_EQ(entries(load(dir.path(), QStringLiteral("ANA")).results).back(),
              (Entry{255, 32767, 255}));
}

TEST(ChartTable, GroupsTheRangeIntoLessonColumns) {
    // Lessons 1, 2, 2, 4, 5, 5, 5 (lesson, speed, accuracy) in file order; the exchange sort
    // leaves lesson 5 as 220, 210, 230.
    const ChartResults r = held({{5, 210, 91.5f},
                                 {1, 100, 80.0f},
                                 {2, 120, 85.2f},
                                 {4, 180, 99.99f},
                                 {5, 220, 92.0f},
                                 {2, 125, 86.0f},
                                 {5, 230, 93.0f}});
    // lessons and columns run side by side, one column per lesson found, and rows is the length of
    // the longest column.
    struct Case {
        int first, last;
        ChartMeasure measure;
        std::vector<int> lessons;
        std::vector<std::vector<int>> columns;
        int rows;
    };
    const std::vector<Case> cases{
        {1, 5, ChartMeasure::Speed, {1, 2, 4, 5}, {{100}, {120, 125}, {180}, {220, 210, 230}}, 3},
        // A gap in the range gives adjacent columns.
        {2, 4, ChartMeasure::Speed, {2, 4}, {{120, 125}, {180}}, 2},
        {2, 4, ChartMeasure::Precision, {2, 4}, {{85, 86}, {99}}, 2},
        // The most attempts of any column, not those of the last one.
        {1, 4, ChartMeasure::Speed, {1, 2, 4}, {{100}, {120, 125}, {180}}, 2},
        {3, 3, ChartMeasure::Speed, {}, {}, 0},
        {5, 5, ChartMeasure::Precision, {5}, {{92, 91, 93}}, 3},
    };
    for (const Case& c : cases) {
        // The range includes both ends: 5..5 still gives the column of lesson 5.
        const ChartTable t = chartTable(r, c.first, c.last, c.measure);
        EXPECT_EQ(t.lessons, c.lessons) << c.first << ".." << c.last;
        EXPECT_EQ(t.columns, c.columns) << c.first << ".." << c.last;
        EXPECT_EQ(t.rows(), c.rows) << c.first << ".." << c.last;
    }
}

TEST(ChartTable, NothingLoadedGivesAnEmptyTable) {
    const ChartResults none;
    // Without results the answer comes from the base entry, so the highest lesson is 1 and a range
    // of 1..1 remains possible.
    EXPECT_EQ(none.highestLesson(), 1);
    // The base entry also carries lesson 1 and so falls inside this range. It must not be taken
    // for an attempt, or the table would get a column holding a 0.
    const ChartTable t = chartTable(none, 1, 1, ChartMeasure::Speed);
    EXPECT_TRUE(t.lessons.empty());
    EXPECT_EQ(t.rows(), 0);
}

TEST(ChartRange, RulesPullTheEditsBackIntoTheRange) {
    struct Case {
        int value, other, expected;
    };
    // Range 1..12; the first edit may not pass the last, the last not fall below the first.
    const std::vector<Case> first{{0, 8, 1}, {-40, 8, 1}, {5, 8, 5},   {8, 8, 8},
                                  {9, 8, 8}, {13, 8, 8},  {13, 12, 12}};
    // value is the number entered and other is the edit left alone. With other at 8, an entry of
    // 13 comes back as 8, not as the range's end 12; an entry of -40 comes back as 1.
    for (const Case& c : first) {
        EXPECT_EQ(firstLessonRule(c.value, c.other, 1, 12), c.expected) << c.value;
    }
    const std::vector<Case> last{{0, 3, 3}, {0, 1, 1},   {2, 3, 3},   {3, 3, 3},
                                 {7, 3, 7}, {13, 3, 12}, {400, 1, 12}};
    // The mirror case: with the first lesson at 3, an entry of 2 is raised to 3, while 13 is
    // lowered to the range's end 12.
    for (const Case& c : last) {
        EXPECT_EQ(lastLessonRule(c.value, c.other, 1, 12), c.expected) << c.value;
    }
}

TEST(ChartTexts, MeasuresNumbersAndTheItemMessage) {
    const MeasureTexts speed = measureTexts(ChartMeasure::Speed);
    EXPECT_EQ(speed.axisMaximum, 300);
    EXPECT_EQ(speed.axisTitle, QStringLiteral("Teclas/minuto"));
    EXPECT_EQ(speed.heading, QStringLiteral("Evolução Comparativa de Velocidade"));
    const MeasureTexts precision = measureTexts(ChartMeasure::Precision);
    EXPECT_EQ(precision.axisMaximum, 100);
    EXPECT_EQ(precision.axisTitle, QStringLiteral("Precisão em (%)"));
    EXPECT_EQ(precision.heading, QStringLiteral("Evolução Comparativa de Precisão"));

    // A cell counts only if its whole text is a number. Empty cells and the heading give 0, and so
    // does "12a", which must not pass as 12.
    EXPECT_EQ(cellNumber(QStringLiteral("180")), 180);
    EXPECT_EQ(cellNumber(QString()), 0);
    EXPECT_EQ(cellNumber(QStringLiteral("No\\Lição")), 0);
    EXPECT_EQ(cellNumber(QStringLiteral("12a")), 0);

    // The arguments are lesson, attempt and value, all as texts. The \r separates the two lines of
    // the message; the chart control turns it into a line break for display.
    EXPECT_EQ(itemMessage(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("180")),
              QStringLiteral("Esta figura representa licao: 5 número: 3\re o valor é: 180"));
}
