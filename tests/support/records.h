// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/records.h"
#include "practice/practice_values.h"

#include <cstdint>

namespace testing_support {

// A student record as enrolment would write it, with a fixed enrolment date.
inline dacilo::TStudentRec studentRecord(std::int16_t id, const char* name, const char* password,
                                         std::int16_t maxLesson, std::int16_t level) {
    dacilo::TStudentRec s;
    s.Id = id;
    s.Name = QString::fromLatin1(name);
    s.Password = QString::fromLatin1(password);
    s.MaxLesson = maxLesson;
    s.Created = QStringLiteral("1/2/24");
    s.Level = level;
    s.LevelName = dacilo::levelDisplayName(level);
    return s;
}

} // namespace testing_support
