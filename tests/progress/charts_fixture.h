// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/record_file.h"
#include "data/records.h"
#include "support/data_dir.h"

#include <QString>
#include <vector>

namespace charts_fixture {

// A result of the results file; only the fields the charts read matter.
inline dacilo::TResultRec result(const QString& name, int lesson, int speed,
                                 float precision = 90.0f) {
    dacilo::TResultRec r;
    r.StudentName = name;
    // The record holds 16 bits here and for the speed, so test values must stay within
    // -32768..32767.
    r.Lesson = std::int16_t(lesson);
    r.Date = QStringLiteral("3/4/24");
    r.Speed = std::int16_t(speed);
    r.Precision = precision;
    r.Seconds = 30;
    r.Minutes = 2;
    r.Verdict = QStringLiteral("Aprovado");
    return r;
}

inline void writeResults(const QString& dir, const std::vector<dacilo::TResultRec>& recs) {
    testing_support::writeRecords(dir, dacilo::ResultsFileName, recs);
}

} // namespace charts_fixture
