// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/record_file.h"
#include "data/records.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace dacilo {

inline const QString PassedVerdict = QStringLiteral("Aprovado");
inline const QString FailedVerdict = QStringLiteral("Reprovado");
// A practice result above the minimums of all five levels.
inline const QString BeyondAllLevels = QStringLiteral("EXCELENTE");

// Right keys × 100 / all keys. A lesson holds at least its seven Enter keys; should no
// key have been counted at all, the accuracy is 0 rather than not a number.
double lessonAccuracy(std::uint16_t correctKeys, std::uint16_t wrongKeys);

struct Judgement {
    bool passed = false;
    QString verdict;
    std::int16_t nextLesson = 0; // the lesson after a pass, capped at the last one
};

// Passed only when both the accuracy and the speed are above their minimums: reaching
// a minimum exactly is not enough. A failed lesson keeps its number.
Judgement judgeAgainstMinimums(std::int16_t lesson, std::int16_t totalLessons, std::int16_t speed,
                               double accuracy, std::int16_t requiredSpeed,
                               std::int16_t requiredPrecision);

// Raises the student's highest lesson to newMaxLesson in the bound students file,
// never lowering it; true when the record was written. The data folder is locked from
// the read to the write.
bool promoteStudent(StudentFile& students, std::int16_t studentIndex, std::int16_t newMaxLesson);

// The practice account's standing: how many of the levels the result is above (both
// strict), and the name for that count.
int levelsBeaten(float accuracy, std::int16_t speed, const std::vector<TLevelRec>& levels);
QString practiceClassification(int levelsBeatenCount);
// The five level records of the bound levels file, read in order.
std::vector<TLevelRec> readLevels(LevelFile& levels);

struct LessonFigures {
    QString studentName;
    std::int16_t lesson = 0; // the lesson that was typed
    std::int16_t speed = 0;
    std::uint16_t correctKeys = 0;
    std::uint16_t wrongKeys = 0;
    std::uint16_t minutes = 0;
    std::uint16_t seconds = 0;
    QString verdict;
};

// The result record of a finished lesson, with its Spare field empty.
TResultRec makeResultRecord(const LessonFigures& figures, const QString& date);
// Appends one record at the end of the bound results file, the data folder locked.
void appendResult(ResultFile& results, const TResultRec& rec);

} // namespace dacilo
