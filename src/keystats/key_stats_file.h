// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/record_file.h"
#include "keystats/key_stats.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace dacilo {

// The keystroke statistics of the data folder, a file of its own beside the Parts' files,
// which it never touches. Little-endian records of 48 bytes: record 0 is the file's
// header (its magic and version), then each typed lesson is one lesson record followed by
// one record per character asked, appended together, all or none.
// Its name, KeyStatsFileName, is with the other data files' names.
inline constexpr std::size_t KeyStatsRecordSize = 48;
inline constexpr std::uint16_t KeyStatsVersion = 1;

// The lesson a Reforço exercise is filed under: no lesson of the Parts is 0.
inline constexpr std::int16_t ReforcoLesson = 0;

struct LessonKeyStats {
    QString student;           // as in the results, up to 30 characters
    std::int16_t lesson = 0;   // the result's lesson, or ReforcoLesson
    std::uint16_t attempt = 0; // 1 for the student's first result of that lesson, ...
    std::uint32_t seed = 0;    // a Reforço's seed; 0 otherwise
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::vector<CharStats> chars;
    bool operator==(const LessonKeyStats&) const = default;
};

// The records of one lesson; the header record of the file is not among them.
std::vector<std::uint8_t> encodeLessonKeyStats(const LessonKeyStats& stats);
// The file's header record.
std::vector<std::uint8_t> keyStatsHeader();

// Reads every lesson of a file's bytes (header included). A lesson whose records do not
// follow in full is passed over. Throws DaciloError for a file that is no statistics
// file or of a later version.
std::vector<LessonKeyStats> decodeKeyStats(const std::uint8_t* bytes, std::size_t size);

// Every lesson in the folder's file, in the order typed; none when there is no file.
std::vector<LessonKeyStats> readKeyStats(const QString& dataDir);

// Appends one lesson under the folder's lock, whole or not at all; the first one makes the
// file. IoError on failure.
void appendKeyStats(const QString& dataDir, const LessonKeyStats& stats);

// Takes out every lesson of the student, and of any student no longer in the students
// file (left over by a removal that stopped before this step), replacing the file whole.
// No file, or nothing to take out: nothing is written.
void removeKeyStatsOf(const QString& dataDir, const QString& student);

} // namespace dacilo
