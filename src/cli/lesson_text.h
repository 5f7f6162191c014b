// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/records.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace dacilo {

// The teacher's lesson file: plain UTF-8 text, the form of install/lessons.txt. A line
// that starts with "#" opens a lesson (the rest of it is a title for the teacher and is
// not kept); the seven lines that follow it are the lesson's lines, at most 60
// characters each, every one of them in Windows-1252. Blank lines between lessons are
// left out.

// What is wrong with the file, or worth a look; line 0 means the file as a whole.
struct LessonNote {
    int line = 0;
    QString message;
    bool operator==(const LessonNote&) const = default;
};

// A hostile file could hold millions of faults: only the first ones are listed, the
// others only counted.
inline constexpr int MaxListedNotes = 50;

struct LessonText {
    std::vector<TLessonRec> lessons;  // numbered 1, 2, ...; empty when there are problems
    std::vector<LessonNote> problems; // any problem refuses the whole file
    std::vector<LessonNote> warnings; // the file is taken all the same
    int unlistedProblems = 0;         // past the first MaxListedNotes
    int unlistedWarnings = 0;

    int problemCount() const { return int(problems.size()) + unlistedProblems; }
    bool refused() const { return !problems.empty(); }
};

// The lesson choice offers lessons 1 to 100, so a file holds no more.
inline constexpr int MaxLessons = 100;

// Reads and checks a whole lesson file: every problem is reported, with its line (the
// first MaxListedNotes of each kind listed, the rest counted).
LessonText readLessonText(const QByteArray& bytes);

// The lessons in the same form, "# Lição n" before each, a blank line between lessons.
QByteArray writeLessonText(const std::vector<TLessonRec>& lessons);

} // namespace dacilo
