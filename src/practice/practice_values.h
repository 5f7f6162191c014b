// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace dacilo {

// The values the windows and routines of the practice hand each other. The main window
// owns them; they start zero, false or empty, and live on the UI thread only.
struct PracticeValues {
    QString DataDir;            // the directory current at start, up to 255 characters
    QString CurrentStudentName; // the opened student, up to 255 characters
    std::int16_t CurrentLevel = 0;
    std::int16_t CurrentLesson = 0;
    std::int16_t StudentIndex = 0; // the opened student's record in the students file
    std::int16_t TotalLessons = 0;
    std::int16_t AllowedLesson = 0;
    std::int16_t CurrentSpeed = 0; // keys per minute
    std::uint16_t CorrectKeys = 0;
    std::uint16_t WrongKeys = 0;
    std::uint16_t ElapsedMinutes = 0;
    std::uint16_t ElapsedSeconds = 0; // 0..59
    QString CurrentLine;              // the line being copied and its closing carriage return
    std::uint16_t LinePos = 0;        // 1-based position in CurrentLine
    std::int16_t LineNo = 0;          // 1..8
    bool ErrorPending = false;
    std::int16_t RequiredSpeed = 0;
    std::int16_t RequiredPrecision = 0; // per cent
    std::int16_t ResultLesson = 0;
    QString CurrentVerdict;
    bool NeedsLesson = false;
    // The lesson on screen is a Reforço: judged like the practice account's lessons and
    // written nowhere.
    bool ExtraExercise = false;
};

// The practice account is recognised by this exact name alone.
inline const QString PracticeAccountName = QStringLiteral("LIVRE");
inline bool isPracticeAccount(const QString& name) {
    return name == PracticeAccountName;
}

// The level names as the main window and the result dialog show them.
QString levelDisplayName(int level);

} // namespace dacilo
