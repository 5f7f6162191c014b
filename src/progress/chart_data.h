// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace dacilo {

// The results of one student as the charts hold them: entries 1..ChartCount in use,
// entry 0 the lesson-1 base entry with speed and accuracy 0.
struct ChartResults {
    static constexpr int Capacity = 500;

    ChartResults();

    std::array<std::uint8_t, Capacity + 1> ChartLesson{};
    std::array<std::uint16_t, Capacity + 1> ChartSpeed{};
    // The accuracy in whole per cent, truncated toward zero.
    std::array<std::uint8_t, Capacity + 1> ChartPrecision{};
    std::int16_t ChartCount = 0;

    // Takes one result as the next entry; false when the arrays are full.
    bool append(std::int16_t lesson, std::int16_t speed, float precision);
    // The highest lesson after the sort; the base entry's lesson 1 when nothing is held.
    int highestLesson() const { return ChartLesson[std::size_t(ChartCount)]; }
};

// Called with the gauge's new value, 0..100.
using GaugeSetter = std::function<void(int)>;

// Reads the results file in dataDir and keeps the first results of the student (exact
// comparison of the name), sorted by lesson. The gauge rises to 60 with the records
// read and by another 40 over the sort. Failures of the file throw IoError.
ChartResults loadChartResults(const QString& dataDir, const QString& studentName,
                              const GaugeSetter& setGauge = {});

// Orders entries 1..ChartCount by lesson with an exchange sort; the results of one
// lesson end up in the order this exchange leaves them, not always their file order.
// afterPass(i) follows each pass i of the outer loop.
void sortByLesson(ChartResults& results, const std::function<void(int)>& afterPass = {});

enum class ChartMeasure { Speed, Precision };

struct MeasureTexts {
    int axisMaximum;
    QString axisTitle;
    QString heading;
};
MeasureTexts measureTexts(ChartMeasure measure);

// One display: a column per lesson in the range, ascending, each with the values of
// its attempts in the order held.
struct ChartTable {
    std::vector<int> lessons;
    std::vector<std::vector<int>> columns;
    // Attempt rows shown: the most attempts of any lesson column, so that no value is
    // left out of the grid and the chart; shorter columns leave their lower cells empty.
    int rows() const;
};
ChartTable chartTable(const ChartResults& results, int firstLesson, int lastLesson,
                      ChartMeasure measure);

// The number a grid cell holds; an empty cell or one that is not a number gives 0.
int cellNumber(const QString& text);

// What the chart says about an item pointed at.
QString itemMessage(const QString& lesson, const QString& attempt, const QString& value);

// The range rules. Each returns the value the edit is to take.
int firstLessonRule(int first, int last, int rangeMin, int rangeMax);
int lastLessonRule(int last, int first, int rangeMin, int rangeMax);

} // namespace dacilo
