// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/typing_session.h"

#include "data/checked16.h"
#include "data/decimal_text.h"

#include <cmath>

namespace dacilo {

KeyAnswer checkKey(PracticeValues& values, QString& copy, QChar& key) {
    const QString& line = values.CurrentLine;
    // LinePos always lies within the line while a lesson is typed; past its end no
    // key can be right.
    const bool inLine = values.LinePos >= 1 && values.LinePos <= line.size();
    const bool right = inLine && line.at(values.LinePos - 1) == key;

    // Every count is checked before the key changes anything.
    std::uint16_t correct = values.CorrectKeys;
    std::uint16_t wrong = values.WrongKeys;
    if (right) {
        correct = addU16(correct, 1);
    } else {
        wrong = addU16(wrong, 1);
    }
    addU16(correct, wrong);
    const std::uint16_t nextPos = right ? addU16(values.LinePos, 1) : values.LinePos;

    if (values.ErrorPending) {
        copy.remove(values.LinePos - 1, 1);
    }
    copy.append(key);

    KeyAnswer answer;
    if (right) {
        answer.verdict = KeyVerdict::Right;
        values.LinePos = nextPos;
        values.ErrorPending = false;
        values.CorrectKeys = correct;
        answer.lineFinished = copy == line;
    } else {
        answer.verdict = KeyVerdict::Wrong;
        values.ErrorPending = true;
        values.WrongKeys = wrong;
    }
    // Enter is compared as a carriage return; the key box then receives a backspace.
    if (key == QChar(13)) {
        key = QChar(8);
    }
    return answer;
}

QString copyLineDisplay(const QString& copy) {
    QString shown = copy;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return shown;
}

std::int16_t lessonSpeed(std::uint16_t correctKeys, std::uint16_t minutes, std::uint16_t seconds,
                         std::int16_t previousSpeed) {
    if (seconds == 0) {
        return previousSpeed;
    }
    // keys / (minutes + seconds / 60) taken as keys * 60 / whole seconds: the same
    // quotient, without the rounding of seconds / 60 that would let a speed of exactly
    // 60 come out as 59.999... and be truncated to 59.
    const double elapsedSeconds = double(minutes) * 60.0 + double(seconds);
    return truncToI16(double(correctKeys) * 60.0 / elapsedSeconds);
}

std::optional<AccuracyFigures> liveAccuracy(std::uint16_t correctKeys, std::uint16_t wrongKeys) {
    const std::uint16_t total = addU16(correctKeys, wrongKeys);
    if (total == 0) {
        return std::nullopt;
    }
    // Right keys * 100 / all keys: a whole per cent comes out exact, so that 29 of 50
    // keys read 58 on the gauge and not 57.
    const double accuracy = double(correctKeys) * 100.0 / double(total);
    return AccuracyFigures{fixed2(accuracy) + QLatin1Char('%'),
                           static_cast<int>(std::trunc(accuracy))};
}

void tickLessonClock(std::uint16_t& minutes, std::uint16_t& seconds) {
    const std::uint16_t next = addU16(seconds, 1);
    if (next >= 60) {
        minutes = addU16(minutes, 1);
        seconds = 0;
    } else {
        seconds = next;
    }
}

QString lessonClockText(std::uint16_t minutes, std::uint16_t seconds) {
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, zero).arg(seconds, 2, 10, zero);
}

} // namespace dacilo
