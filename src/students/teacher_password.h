// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace dacilo {

// The teacher's password, off until the teacher sets one: its Argon2id hash (libsodium's
// crypto_pwhash_str, which keeps salt and cost with the hash) in a file of its own in the
// data folder. The password itself is never stored.
inline constexpr const char* TeacherPasswordFileName = "dacilo2.senha";

// True when a teacher's password is set for the folder. A password file that cannot be
// read counts as set, so that a damaged file never switches the password off.
bool teacherPasswordSet(const QString& dataDir);

// True when password is the teacher's. Throws DaciloError when the file cannot be read.
bool teacherPasswordMatches(const QString& dataDir, const QByteArray& password);

// Sets the teacher's password (not empty), replacing the file whole, under the folder's
// exclusion. Throws DaciloError on failure, with the old file kept.
void setTeacherPassword(const QString& dataDir, const QByteArray& password);

// Gives the enrolled student `name` a new password (the students' own rules: upper case,
// at most six characters of Windows-1252) and keeps all his results. Throws DaciloError
// when there is no such student or the password does not fit.
void resetStudentPassword(const QString& dataDir, const QString& name, const QString& password);

} // namespace dacilo
