// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/evaluation.h"

#include "data/checked16.h"
#include "data/data_lock.h"
#include "data/opened_file.h"
#include "practice/practice_values.h"

namespace dacilo {

namespace {
// Judges a finished lesson and stores the outcome: accuracy and speed are set against the lesson's
// minimums or the level table, and records go to the student and result files. Both functions that
// write take the folder lock before opening the file and hold it until after closing, so another
// holder of that lock cannot come between reading and writing. LevelCount is both the number of
// records readLevels reads and the count from which a classification lies beyond the levels.
constexpr int LevelCount = 5;
} // namespace

double lessonAccuracy(std::uint16_t correctKeys, std::uint16_t wrongKeys) {
    const std::uint32_t total = std::uint32_t(correctKeys) + wrongKeys;
    if (total == 0) {
        return 0.0;
    }
    // 45 correct and 5 wrong give 4500 / 50 = 90. The product is at most 65535 * 100, which fits
    // in 32 bits.
    return double(std::uint32_t(correctKeys) * 100u) / double(total);
}

Judgement judgeAgainstMinimums(std::int16_t lesson, std::int16_t totalLessons, std::int16_t speed,
                               double accuracy, std::int16_t requiredSpeed,
                               std::int16_t requiredPrecision) {
    Judgement j;
    // Both comparisons are strict: exactly 90 % against a required 90 fails.
    j.passed = accuracy > requiredPrecision && speed > requiredSpeed;
    j.verdict = j.passed ? PassedVerdict : FailedVerdict;
    j.nextLesson = lesson;
    if (j.passed) {
        j.nextLesson = addI16(lesson, 1);
        // Passing the last lesson leaves the student on it.
        if (j.nextLesson > totalLessons) {
            j.nextLesson = totalLessons;
        }
    }
    return j;
}

bool promoteStudent(StudentFile& students, std::int16_t studentIndex, std::int16_t newMaxLesson) {
    const DataFolderLock lock(DataFolderLock::folderOf(students.path()));
    OpenedFile opened(students);
    TStudentRec rec = students.readAt(studentIndex);
    // MaxLesson only rises, so repeating an early lesson takes nothing away.
    const bool raise = rec.MaxLesson < newMaxLesson;
    if (raise) {
        rec.MaxLesson = newMaxLesson;
        students.seek(studentIndex);
        students.write(rec);
    }
    opened.close();
    return raise;
}

int levelsBeaten(float accuracy, std::int16_t speed, const std::vector<TLevelRec>& levels) {
    int count = 0;
    for (const TLevelRec& level : levels) {
        // Both minimums of a level must be exceeded, and a level missed does not end the count.
        if (accuracy > level.MinPrecision && speed > level.MinSpeed) {
            ++count;
        }
    }
    return count;
}

QString practiceClassification(int levelsBeatenCount) {
    if (levelsBeatenCount >= LevelCount) {
        return BeyondAllLevels;
    }
    return levelDisplayName(levelsBeatenCount);
}

std::vector<TLevelRec> readLevels(LevelFile& levels) {
    std::vector<TLevelRec> all;
    all.reserve(LevelCount);
    OpenedFile opened(levels);
    for (int k = 0; k < LevelCount; ++k) {
        all.push_back(levels.readAt(k));
    }
    opened.close();
    return all;
}

TResultRec makeResultRecord(const LessonFigures& figures, const QString& date) {
    TResultRec rec;
    rec.StudentName = figures.studentName.left(StudentNameCapacity);
    rec.Lesson = figures.lesson;
    rec.Date = date;
    rec.Spare.clear();
    rec.Speed = figures.speed;
    rec.Precision = float(lessonAccuracy(figures.correctKeys, figures.wrongKeys));
    rec.Minutes = toI16(figures.minutes);
    rec.Seconds = toI16(figures.seconds);
    rec.Verdict = figures.verdict;
    return rec;
}

void appendResult(ResultFile& results, const TResultRec& rec) {
    // Two programs ending a lesson at once each get a record of their own at the end.
    const DataFolderLock lock(DataFolderLock::folderOf(results.path()));
    OpenedFile opened(results);
    results.seek(results.count());
    results.write(rec);
    opened.close();
}

} // namespace dacilo
