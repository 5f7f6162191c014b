// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practice_values.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace dacilo {

// The key check and the live figures of a lesson, apart from the widgets: the main
// window hands in its practice values and the copy line and shows what comes back.

enum class KeyVerdict { Right, Wrong };

struct KeyAnswer {
    KeyVerdict verdict = KeyVerdict::Wrong;
    // The copy line now equals the current line with its closing carriage return.
    bool lineFinished = false;
};

// Checks one key against the character at LinePos of CurrentLine. A wrong key left by
// the previous key is taken out of the copy first; the key is then appended to the copy
// whether right or wrong. A right key moves LinePos on and counts in CorrectKeys, a
// wrong one sets ErrorPending and counts in WrongKeys. A carriage return comes back as
// a backspace, for the key box to hold.
//
// A key whose count would take CorrectKeys, WrongKeys or their sum past 65535 raises
// "Integer overflow" before anything changes, so that the sum the statistics need
// always stays in range.
KeyAnswer checkKey(PracticeValues& values, QString& copy, QChar& key);

// How the copy line is shown: a control character typed as a wrong key (Enter,
// backspace, escape, tab) takes a blank cell, so that the text keeps one cell per key.
QString copyLineDisplay(const QString& copy);

// Keys per minute: right keys over the elapsed time, truncated toward zero. While the
// seconds read 0 (the first second, each full minute) the previous speed stays.
std::int16_t lessonSpeed(std::uint16_t correctKeys, std::uint16_t minutes, std::uint16_t seconds,
                         std::int16_t previousSpeed);

struct AccuracyFigures {
    QString text;  // "75.00%": two decimals and a point whatever the locale
    int gauge = 0; // the accuracy truncated, 0..100
};

// The accuracy of the keys so far; none before the first key. The sum of the
// counters is guarded ("Integer overflow").
std::optional<AccuracyFigures> liveAccuracy(std::uint16_t correctKeys, std::uint16_t wrongKeys);

// One second of the lesson clock; 60 seconds carry into the minutes (guarded).
void tickLessonClock(std::uint16_t& minutes, std::uint16_t& seconds);

// "00:07", "12:05", "100:00".
QString lessonClockText(std::uint16_t minutes, std::uint16_t seconds);

} // namespace dacilo
