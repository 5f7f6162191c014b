// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/chart_data.h"

#include "data/checked16.h"
#include "data/opened_file.h"
#include "data/record_codec.h"
#include "data/record_file.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dacilo {
namespace {

// A value stored into 8 unsigned bits; anything else is a range error, as for the
// 16-bit values.
std::uint8_t toU8(long long v) {
    // Without this test the cast would wrap: lesson 300 would be stored as 44.
    if (v < 0 || v > 0xFF) {
        throw ArithmeticError::rangeCheck();
    }
    return static_cast<std::uint8_t>(v);
}

std::uint8_t truncToU8(double v) {
    if (!std::isfinite(v)) {
        throw ArithmeticError::rangeCheck();
    }
    // The fraction goes before the range test: 99.9 becomes 99, and -0.5 becomes 0 and passes.
    return toU8(static_cast<long long>(std::trunc(v)));
}

} // namespace

ChartResults::ChartResults() {
    // highestLesson() reads entry ChartCount, which is this one while nothing has been appended.
    ChartLesson[0] = 1;
}

bool ChartResults::append(std::int16_t lesson, std::int16_t speed, float precision) {
    if (ChartCount >= Capacity) {
        return false;
    }
    // All three values are converted before ChartCount moves, so a range error leaves the entries
    // and the count as they were.
    const std::uint8_t l = toU8(lesson);
    const std::uint16_t s = toU16(speed);
    const std::uint8_t p = truncToU8(precision);
    ++ChartCount;
    const auto k = std::size_t(ChartCount);
    ChartLesson[k] = l;
    ChartSpeed[k] = s;
    ChartPrecision[k] = p;
    return true;
}

void sortByLesson(ChartResults& r, const std::function<void(int)>& afterPass) {
    // After pass i, entry i holds the lowest lesson of entries i to n. An exchange over a distance
    // can reverse equal lessons: 2 (first), 2 (second), 1 end as 1, 2 (second), 2 (first). With
    // fewer than two entries there is no pass and no callback.
    const int n = r.ChartCount;
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const auto a = std::size_t(i);
            const auto b = std::size_t(j);
            if (r.ChartLesson[a] > r.ChartLesson[b]) {
                // One index stands for one result in all three arrays, so they are exchanged
                // together.
                std::swap(r.ChartLesson[a], r.ChartLesson[b]);
                std::swap(r.ChartSpeed[a], r.ChartSpeed[b]);
                std::swap(r.ChartPrecision[a], r.ChartPrecision[b]);
            }
        }
        if (afterPass) {
            afterPass(i);
        }
    }
}

ChartResults loadChartResults(const QString& dataDir, const QString& studentName,
                              const GaugeSetter& setGauge) {
    auto gauge = [&](int value) {
        if (setGauge) {
            setGauge(value);
        }
    };
    ChartResults loaded;
    int gaugeValue = 0;
    {
        ResultFile results(dataDir, ResultsFileName);
        OpenedFile opened(results);
        // The whole file in one read; a record is decoded only when its name, looked at
        // as stored, is the student's and there is room for it.
        const std::vector<std::uint8_t> bytes = results.readAllBytes();
        // The division drops an incomplete record at the end of the file.
        const int n = int(bytes.size() / TResultRec::Size);
        const ShortStringKey name(studentName, 30);
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* at = bytes.data() + std::size_t(i) * TResultRec::Size;
            if (loaded.ChartCount < ChartResults::Capacity &&
                name.matches(at + TResultRec::StudentNameAt, 30)) {
                const TResultRec rec = TResultRec::decode(at);
                loaded.append(rec.Lesson, rec.Speed, rec.Precision);
            }
            // With five records the gauge reads 0, 15, 30, 45 and 60. A single record would divide
            // by zero, so it takes the gauge straight to 100.
            if (n - 1 >= 1) {
                gaugeValue = int(std::trunc(60.0 * i / (n - 1)));
                gauge(gaugeValue);
            } else {
                gaugeValue = 100;
                gauge(gaugeValue);
            }
        }
        opened.close();
    }
    // The sort carries on from where the reading left the gauge: from 60 with five results, its
    // four passes give 70, 80, 90 and 100. The callback runs only with at least two results, so
    // count - 1 is never 0 there.
    const int base = gaugeValue;
    const int count = loaded.ChartCount;
    sortByLesson(loaded,
                 [&](int pass) { gauge(base + int(std::trunc(40.0 * pass / (count - 1)))); });
    return loaded;
}

MeasureTexts measureTexts(ChartMeasure measure) {
    if (measure == ChartMeasure::Speed) {
        return {300, QStringLiteral("Teclas/minuto"),
                QStringLiteral("Evolução Comparativa de Velocidade")};
    }
    return {100, QStringLiteral("Precisão em (%)"),
            QStringLiteral("Evolução Comparativa de Precisão")};
}

int ChartTable::rows() const {
    std::size_t most = 0;
    for (const auto& column : columns) {
        most = std::max(most, column.size());
    }
    return int(most);
}

// Needs entries sorted by lesson, because a result is compared with the last column only;
// unsorted, one lesson could get two columns. Lessons 1, 1, 3 give a column of two values and a
// column of one, and none for lesson 2. The loop starts at 1, which keeps the base entry out.
ChartTable chartTable(const ChartResults& r, int firstLesson, int lastLesson,
                      ChartMeasure measure) {
    ChartTable table;
    for (int s = 1; s <= r.ChartCount; ++s) {
        const auto k = std::size_t(s);
        const int lesson = r.ChartLesson[k];
        if (lesson < firstLesson || lesson > lastLesson) {
            continue;
        }
        if (table.lessons.empty() || table.lessons.back() != lesson) {
            table.lessons.push_back(lesson);
            table.columns.emplace_back();
        }
        table.columns.back().push_back(measure == ChartMeasure::Speed ? r.ChartSpeed[k]
                                                                      : r.ChartPrecision[k]);
    }
    return table;
}

int cellNumber(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

QString itemMessage(const QString& lesson, const QString& attempt, const QString& value) {
    return QStringLiteral("Esta figura representa licao: ") + lesson + QStringLiteral(" número: ") +
           attempt + QLatin1Char('\r') + QStringLiteral("e o valor é: ") + value;
}

// The last lesson is applied after the range and so has the final say: first 12 with last 8 in
// 1..20 gives 8.
int firstLessonRule(int first, int last, int rangeMin, int rangeMax) {
    int v = first;
    if (v < rangeMin) {
        v = rangeMin;
    }
    if (v > rangeMax) {
        v = rangeMax;
    }
    if (v >= last) {
        v = last;
    }
    return v;
}

// Here the first lesson has the final say: last 3 with first 5 gives 5.
int lastLessonRule(int last, int first, int rangeMin, int rangeMax) {
    int v = last;
    if (v < rangeMin) {
        v = rangeMin;
    }
    if (v > rangeMax) {
        v = rangeMax;
    }
    if (v < first) {
        v = first;
    }
    return v;
}

} // namespace dacilo
