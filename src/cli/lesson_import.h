// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/lesson_text.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace dacilo {

// 100 lessons of seven lines of 60 characters take at most about 127 kB as UTF-8 (three
// bytes a character, CR LF line ends); a lesson file may be eight times that, for its
// titles and blank lines, and no more.
inline constexpr qint64 MaxLessonFileBytes = 1024 * 1024;

// The teacher's lesson file, read whole: only a regular file of at most
// MaxLessonFileBytes, so that a pipe cannot hold the command and a device cannot fill the
// memory. Throws a DaciloError whose message (in Portuguese) says why not.
QByteArray readLessonSource(const QString& file);

// One line of what the import (or an export's check) says of a lesson file, to err.
void reportLessonNote(QTextStream& err, const QString& file, const LessonNote& note, bool warning);
// Every note of a lesson file, problems first, each list closed by a count of the notes
// it leaves out; problemsAsWarnings tells the problems as warnings (an export's check).
void reportLessonNotes(QTextStream& err, const QString& file, const LessonText& text,
                       bool problemsAsWarnings = false);

} // namespace dacilo
