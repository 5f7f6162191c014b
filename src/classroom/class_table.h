// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace dacilo {

// How many of a student's last results make his mean speed and accuracy.
inline constexpr int ClassTableRecentResults = 5;

// One student of the class as the teacher sees him.
struct ClassRow {
    QString name;
    QString level;
    int highestLesson = 0;
    int lessonsPassed = 0; // different lessons with a passed result
    int results = 0;
    std::optional<double> meanSpeed;    // of his last results, keys a minute
    std::optional<double> meanAccuracy; // of his last results, per cent
    QString lastDate;                   // of his last result, as it was stored
    int lastResultAt = -1;              // its place in the results file: the order of time
};

// The students of dataDir (not the practice account) with their figures, in the order of
// the students file. Reads the files whole without the folder's exclusion, so that it never
// waits for a lesson that is being saved (a file being replaced is read old or new, never
// half). Throws DaciloError when the students file cannot be read.
std::vector<ClassRow> readClassTable(const QString& dataDir);

// The table as CSV (UTF-8, CR LF, a header row; numbers with a point and one decimal).
QByteArray classTableCsv(const std::vector<ClassRow>& rows);

// A figure as the table shows it: one decimal with a comma, or empty.
QString classFigure(const std::optional<double>& value);

// "1 aluno", "2 alunos": how many students the table holds.
QString studentCountText(qsizetype count);

} // namespace dacilo
