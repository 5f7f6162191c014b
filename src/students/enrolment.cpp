// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/enrolment.h"

#include "data/checked16.h"
#include "data/data_lock.h"
#include "data/opened_file.h"
#include "data/record_file.h"

namespace dacilo {

// Enrols a student in two openings of the students file under one folder lock: the first scans for
// the exact name and returns NameExists at a match, the second appends the new record.
EnrolOutcome enrolStudent(const QString& dataDir, const QString& name, const QString& password,
                          int level, const QString& levelName, const QString& date) {
    const DataFolderLock lock(dataDir);
    StudentFile students(dataDir, StudentsFileName);
    {
        OpenedFile opened(students);
        const int n = students.count();
        for (int k = 0; k < n; ++k) {
            if (students.readAt(k).Name == name) {
                opened.close();
                return EnrolOutcome::NameExists;
            }
        }
        opened.close();
    }

    // The lock is still held, so the count cannot have grown since the scan: with 5 records,
    // numbered 0 to 4, the new one gets Id 5 and is written at position 5.
    OpenedFile opened(students);
    const int n = students.count();
    TStudentRec rec;
    // The new record's number; beyond the last addressable record this fails before
    // anything is written.
    rec.Id = toI16(n);
    rec.Name = name;
    rec.Password = password;
    rec.MaxLesson = 1;
    rec.Created = date;
    rec.Level = toI16(level);
    rec.LevelName = levelName;
    students.seek(n);
    students.write(rec);
    opened.close();
    return EnrolOutcome::Saved;
}

} // namespace dacilo
