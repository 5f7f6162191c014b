// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/records.h"

#include <cstdint>

namespace testing_support {

// One result record of the results file, as the survey lists it.
inline dacilo::TResultRec surveyResult(const char* name, std::int16_t lesson, std::int16_t speed,
                                       float precision, std::int16_t minutes, std::int16_t seconds,
                                       const char* verdict, const char* date) {
    dacilo::TResultRec r;
    r.StudentName = QString::fromUtf8(name);
    r.Lesson = lesson;
    r.Date = QString::fromLatin1(date);
    r.Speed = speed;
    r.Precision = precision;
    r.Minutes = minutes;
    r.Seconds = seconds;
    r.Verdict = QString::fromLatin1(verdict);
    return r;
}

} // namespace testing_support
