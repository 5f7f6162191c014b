// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/key_stats_follower.h"

#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "data/records.h"
#include "practice/practice_values.h"

#include <QDate>
#include <QFileInfo>
#include <QTimer>

namespace dacilo {

// Follows one lesson at a time and files its key figures once they can be tied to a recorded
// result. The order is nextIsReforco() if wanted, begin(), the keys and pauses, then finish(),
// which holds the figures in pending_ and leaves the filing to fileNow() through the event loop.
// fileNow() compares the results file with the count taken at begin() and keeps looking until it
// has grown; a Reforço does not wait. The clock starts once here and runs on through all lessons,
// since only differences between its times are used.
KeyStatsFollower::KeyStatsFollower(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("keyStats"));
    clock_.start();
}

int resultCount(const QString& dataDir) {
    const QString path = dataFilePath(dataDir, ResultsFileName);
    if (!QFileInfo::exists(path)) {
        return 0;
    }
    // Worked out from the file's size without opening it, which keeps the repeated looks of
    // fileNow() cheap. A record only partly written does not count.
    return int(QFileInfo(path).size() / qint64(TResultRec::Size));
}

std::optional<std::uint16_t> recordedAttempt(const QString& dataDir, const QString& student,
                                             std::int16_t lesson, int before) {
    ResultFile results(dataDir, ResultsFileName);
    OpenedFile opened(results);
    const std::vector<TResultRec> all = results.readAll();
    opened.close();
    // The size test comes first and also keeps back() from an empty list, as before is at least 0.
    if (int(all.size()) <= before || all.back().StudentName != student ||
        all.back().Lesson != lesson) {
        return std::nullopt;
    }
    std::uint16_t n = 0;
    for (const TResultRec& r : all) {
        // The new result is itself among those counted, so a first result gives 1.
        if (r.StudentName == student && r.Lesson == lesson && n < 65535) {
            ++n;
        }
    }
    return n;
}

// The Reforços of the student filed so far.
std::uint16_t reforcoCount(const QString& dataDir, const QString& student) {
    std::uint16_t n = 0;
    for (const LessonKeyStats& s : readKeyStats(dataDir)) {
        // Stops at 65534 because fileNow() adds 1 and the sum must still fit 16 bits.
        if (s.student == student && s.lesson == ReforcoLesson && n < 65534) {
            ++n;
        }
    }
    return n;
}

void KeyStatsFollower::begin(const QString& dataDir, const QString& student, std::int16_t lesson) {
    dataDir_ = dataDir;
    student_ = student;
    lesson_ = lesson;
    // A lesson still waiting for its result is given up here; a timer left from it finds nothing
    // of it to file.
    pending_.reset();
    finished_ = false;
    // Kept apart from the seed, since 0 can be a seed too. The request is then cleared, so it
    // holds for one lesson only.
    reforco_ = reforcoSeed_.has_value();
    seed_ = reforcoSeed_.value_or(0);
    reforcoSeed_.reset();
    recorder_.start();
    try {
        resultsBefore_ = resultCount(dataDir);
    } catch (const DaciloError&) {
        resultsBefore_ = 0;
    }
}

void KeyStatsFollower::typingChanged(bool typing) {
    // Resuming needs no call: the first key after a pause is untimed, and it sets the time the
    // next one is measured from.
    if (!typing) {
        recorder_.pause();
    }
}

void KeyStatsFollower::finish() {
    if (finished_) {
        return;
    }
    // Goes straight to the recorder and before finished_ is set, as the follower's own key()
    // ignores whatever comes after that.
    recorder_.key(QChar(13), QChar(13), true, clock_.elapsed());
    finished_ = true;
    if (isPracticeAccount(student_)) {
        return;
    }
    LessonKeyStats s;
    s.student = student_;
    s.lesson = reforco_ ? ReforcoLesson : lesson_;
    s.seed = seed_;
    const QDate today = QDate::currentDate();
    s.year = std::uint16_t(today.year());
    s.month = std::uint8_t(today.month());
    s.day = std::uint8_t(today.day());
    s.chars = recorder_.finish();
    pending_ = std::move(s);
    // The result is written by the window right after the lesson ends; this runs once the
    // window waits again (under the result dialog, or a congratulation before it).
    QTimer::singleShot(0, this, &KeyStatsFollower::fileNow);
}

void KeyStatsFollower::fileNow() {
    // Empty when the lesson was filed already or dropped by begin(), so a late timer does nothing.
    if (!pending_) {
        return;
    }
    try {
        // A congratulation may stand before the result is written: look again shortly,
        // until the next lesson begins.
        if (!reforco_ && resultCount(dataDir_) <= resultsBefore_) {
            // pending_ stays in place for the next look. With 12 results at the start, it waits
            // while there are 12 and goes on at 13.
            QTimer::singleShot(250, this, &KeyStatsFollower::fileNow);
            return;
        }
    } catch (const DaciloError&) {
        return;
    }
    // Taken out before the filing, so each lesson is tried once: neither a failure nor a slot that
    // calls back in can file it again.
    LessonKeyStats s = std::move(*pending_);
    pending_.reset();
    try {
        const std::optional<std::uint16_t> attempt =
            reforco_ ? std::optional<std::uint16_t>(reforcoCount(dataDir_, s.student) + 1)
                     : recordedAttempt(dataDir_, s.student, s.lesson, resultsBefore_);
        if (!attempt) {
            return; // the result was not recorded: nothing to tie the figures to
        }
        s.attempt = *attempt;
        appendKeyStats(dataDir_, s);
        // Set before the signal, so that a slot of filed() can read lastFiled().
        lastFiled_ = std::move(s);
        emit filed();
    } catch (const DaciloError& e) {
        emit failed(e.message());
    }
}

} // namespace dacilo
