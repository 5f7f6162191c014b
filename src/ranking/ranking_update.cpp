// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_update.h"

#include "data/data_lock.h"
#include "data/errors.h"
#include "data/opened_file.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dacilo {

std::uint16_t lessonScore(std::int16_t speed, int accuracyPercent, std::int16_t lesson) {
    const std::int32_t product = std::int32_t(speed) * std::int32_t(accuracyPercent);
    // The lesson's share is 16-bit arithmetic: fine for every lesson up to 3276.
    const std::int32_t lessonShare = std::int32_t(lesson) * 10;
    if (lessonShare < -32768 || lessonShare > 32767) {
        throw ArithmeticError::integerOverflow();
    }
    const std::int64_t sum = std::int64_t(product) + lessonShare;
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(sum, 0, 0xFFFF));
}

RankingOutcome updateRanking(RankingFile& file, const QString& name, std::uint16_t score,
                             const QString& date) {
    std::array<TRankingRec, RankingPlaces + 1> table;

    // Another program ending a lesson on the same folder waits until this one is done.
    const DataFolderLock lock(DataFolderLock::folderOf(file.path()));
    OpenedFile opened(file);
    for (int k = 0; k < RankingPlaces; ++k) {
        table[std::size_t(k)] = file.readAt(k);
    }
    TRankingRec& fresh = table[RankingPlaces];
    fresh.Name = name.left(RankingNameCapacity);
    fresh.Points = score;
    fresh.Date = date;

    // From the sixth entry upwards: the place ends as the topmost entry below the score.
    int place = 0;
    for (int i = 0; i < RankingPlaces; ++i) {
        if (table[std::size_t(RankingPlaces - 1 - i)].Points < score) {
            place = RankingPlaces - i;
        }
    }

    RankingOutcome outcome;
    if (place != 0) {
        // Exchanging on equal points puts the new score ahead of equal old entries and
        // reverses their order among themselves.
        for (std::size_t i = 0; i < RankingPlaces; ++i) {
            for (std::size_t j = i + 1; j <= RankingPlaces; ++j) {
                if (table[i].Points <= table[j].Points) {
                    std::swap(table[i], table[j]);
                }
            }
        }
        // The six places go in one write, all of them or none: a failure puts the old
        // ones back, so that no entry is lost or doubled.
        std::array<std::uint8_t, RankingPlaces * TRankingRec::Size> places{};
        for (std::size_t k = 0; k < RankingPlaces; ++k) {
            table[k].encode(places.data() + k * TRankingRec::Size);
        }
        file.seek(0);
        file.writeBlock(places.data(), RankingPlaces);
        outcome.place = place;
        outcome.points = table[std::size_t(place - 1)].Points;
    }
    opened.close();
    return outcome;
}

} // namespace dacilo
