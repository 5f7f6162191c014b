// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keystats/key_stats_file.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <optional>

namespace dacilo {

// Follows the lessons of a window, key by key, on a monotonic clock, and files each
// finished lesson of a student (not the practice account) once its result is recorded.
class KeyStatsFollower final : public QObject {
    Q_OBJECT
public:
    explicit KeyStatsFollower(QObject* parent = nullptr);

    // A lesson starts: whose, which, and how many results the folder held before it.
    void begin(const QString& dataDir, const QString& student, std::int16_t lesson);
    // The lesson begun next is a Reforço drawn from seed: it has no result to wait for,
    // and is filed under ReforcoLesson with its seed.
    void nextIsReforco(std::uint32_t seed) { reforcoSeed_ = seed; }
    void typingChanged(bool typing);
    void key(QChar expected, QChar typed, bool right) {
        if (!finished_) {
            recorder_.key(expected, typed, right, clock_.elapsed());
        }
    }
    // The lesson is typed: the figures (with the Enter that ended it, which the window
    // tells only after its result dialog), filed once the result record is there (it is
    // written right after this), so that statistics are never tied to a result that was
    // not recorded. Failures to file are told through failed().
    void finish();
    // Files what finish() held once the results file has grown; until then it looks
    // again every quarter of a second (the next begin() drops what is held). Called by
    // finish() through the event loop; public for the tests.
    void fileNow();

    const std::optional<LessonKeyStats>& lastFiled() const { return lastFiled_; }

signals:
    void filed();
    void failed(const QString& message);

private:
    KeyStatsRecorder recorder_;
    QElapsedTimer clock_;
    QString dataDir_;
    QString student_;
    std::int16_t lesson_ = 0;
    bool finished_ = false;
    std::optional<std::uint32_t> reforcoSeed_; // for the next begin()
    bool reforco_ = false;
    std::uint32_t seed_ = 0;
    int resultsBefore_ = 0;
    std::optional<LessonKeyStats> pending_;
    std::optional<LessonKeyStats> lastFiled_;
};

// The attempt a new result is for: when the results file has grown past `before` and its
// last record is the student's result of that lesson, the number of his results of that
// lesson; none otherwise.
std::optional<std::uint16_t> recordedAttempt(const QString& dataDir, const QString& student,
                                             std::int16_t lesson, int before);
// The Reforços of the student in the statistics file.
std::uint16_t reforcoCount(const QString& dataDir, const QString& student);
// The records in the results file now (0 when there is none).
int resultCount(const QString& dataDir);

} // namespace dacilo
