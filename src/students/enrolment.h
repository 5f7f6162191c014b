// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

enum class EnrolOutcome { Saved, NameExists };

// Enrols a student in the students file of dataDir: when no record (the practice account's
// included) has exactly this name, appends record n = count with Id n, the name, the
// password, MaxLesson 1, the date text, the level index and its name. The data folder is
// locked from the duplicate check to the append, so that two programs enrolling the same
// name at once store it once. Failures throw DaciloError; a record is written whole or not
// at all.
EnrolOutcome enrolStudent(const QString& dataDir, const QString& name, const QString& password,
                          int level, const QString& levelName, const QString& date);

} // namespace dacilo
