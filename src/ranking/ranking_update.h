// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/record_file.h"

#include <QString>
#include <cstdint>

namespace dacilo {

// The places of the ranking file: records 0..5 are places 1..6, highest points first.
inline constexpr int RankingPlaces = 6;

// The score of a lesson: speed × accuracy (whole per cent) + lesson × 10. A score
// above 65535 is held at 65535 and one below 0 at 0, so that a lesson typed very fast
// still gets its verdict and its result record.
std::uint16_t lessonScore(std::int16_t speed, int accuracyPercent, std::int16_t lesson);

struct RankingOutcome {
    int place = 0; // 1..6, or 0 when the score beat no entry
    std::uint16_t points = 0;
};

// Enters a score into the six places of a bound ranking file. The six entries are read
// first (a file with fewer of them fails before anything is written); when the score
// beats at least one of them, the seven entries are sorted and the best six written back
// to records 0..5 in one write, whole or not at all. The data folder is locked from the
// read to the write. Records 6 and later are neither read nor written. The name keeps its
// first 25 characters.
RankingOutcome updateRanking(RankingFile& file, const QString& name, std::uint16_t score,
                             const QString& date);

} // namespace dacilo
