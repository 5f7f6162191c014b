// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/student_removal.h"

#include "data/checked16.h"
#include "data/data_lock.h"
#include "data/file_replacement.h"
#include "data/opened_file.h"
#include "data/record_codec.h"
#include "data/record_file.h"
#include "data/records.h"
#include "keystats/key_stats_file.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace dacilo {

namespace {

class RemovalGauge {
public:
    explicit RemovalGauge(const RemovalProgress& report) : report_(report) {}

    void show(int value) {
        if (value != shown_) {
            shown_ = value;
            if (report_) {
                report_(value);
            }
        }
    }
    // After record i of a pass whose last record number is last; a pass of a single
    // record does not move the gauge.
    void afterRecord(int base, int step, int i, int last) {
        if (last > 0) {
            show(base + step * i / last);
        }
    }

private:
    const RemovalProgress& report_;
    int shown_ = -1;
};

using Bytes = std::vector<std::uint8_t>;

int recordsIn(const Bytes& bytes, std::size_t size) {
    return int(bytes.size() / size);
}

// Pass 1: the students whose name differs, renumbered by their place in the copy. The
// copy is flushed: should a later step have to rewrite the live file in place, the kept
// students are safe in it.
void copyStudentsOut(const QString& dataDir, const QString& name, RemovalGauge& gauge) {
    constexpr std::size_t Size = TStudentRec::Size;
    RawRecordFile students(dataDir, StudentsFileName, Size);
    OpenedFile studentsOpened(students);
    RawRecordFile copy(dataDir, StudentsCopyFileName, Size);
    OpenedFile copyCreated(copy, OpenedFile::Create);
    const Bytes all = students.readAllBytes();
    const int n = recordsIn(all, Size);
    Bytes kept;
    kept.reserve(all.size());
    int k = 0;
    // The records are compared and copied as they lie in the file; a kept one is written
    // as decoding and encoding it would write it, with its new Id.
    const ShortStringKey removed(name, 30);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* rec = all.data() + std::size_t(i) * Size;
        if (!removed.matches(rec + TStudentRec::NameAt, 30)) {
            kept.resize(kept.size() + Size);
            std::uint8_t* copy = kept.data() + std::size_t(k) * Size;
            std::memcpy(copy, rec, Size);
            TStudentRec::canonicalize(copy);
            TStudentRec::setEncodedId(copy, toI16(k));
            ++k;
        }
        gauge.afterRecord(0, 10, i, n - 1);
    }
    copy.writeBlock(kept.data(), std::size_t(k));
    copy.sync();
    copyCreated.close();
    studentsOpened.close();
}

// Pass 2: the copy back into the students file, record for record. The new students file
// is made ready here but takes the live one's place only after the results (see
// RemoveStudent).
std::unique_ptr<FileReplacement> copyStudentsBack(const QString& dataDir, Bytes& kept,
                                                  RemovalGauge& gauge) {
    constexpr std::size_t Size = TStudentRec::Size;
    RawRecordFile copy(dataDir, StudentsCopyFileName, Size);
    OpenedFile copyOpened(copy);
    kept = copy.readAllBytes();
    auto replacement = std::make_unique<FileReplacement>(dataFilePath(dataDir, StudentsFileName),
                                                         kept.data(), kept.size());
    const int n = recordsIn(kept, Size);
    for (int i = 0; i < n; ++i) {
        gauge.afterRecord(10, 10, i, n - 1);
    }
    copyOpened.close();
    return replacement;
}

// Pass 3: the results of every other student, in their order, flushed. The copy stays
// open; the returned file's destructor releases it also when a later pass fails.
std::unique_ptr<RawRecordFile> copyResultsOut(const QString& dataDir, const QString& name,
                                              RemovalGauge& gauge) {
    constexpr std::size_t Size = TResultRec::Size;
    RawRecordFile results(dataDir, ResultsFileName, Size);
    OpenedFile resultsOpened(results);
    auto copy = std::make_unique<RawRecordFile>(dataDir, ResultsCopyFileName, Size);
    copy->create();
    const Bytes all = results.readAllBytes();
    const int n = recordsIn(all, Size);
    Bytes kept;
    kept.reserve(all.size());
    std::size_t k = 0;
    const ShortStringKey removed(name, 30);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* rec = all.data() + std::size_t(i) * Size;
        if (!removed.matches(rec + TResultRec::StudentNameAt, 30)) {
            kept.resize(kept.size() + Size);
            std::uint8_t* copy = kept.data() + k * Size;
            std::memcpy(copy, rec, Size);
            TResultRec::canonicalize(copy);
            ++k;
        }
        gauge.afterRecord(20, 40, i, n - 1);
    }
    copy->writeBlock(kept.data(), k);
    copy->sync();
    resultsOpened.close();
    return copy;
}

// Pass 4: the copy, still open from pass 3, back into the results file.
void copyResultsBack(const QString& dataDir, RawRecordFile& copy, RemovalGauge& gauge) {
    constexpr std::size_t Size = TResultRec::Size;
    const Bytes kept = copy.readAllBytes();
    replaceRecordFile(dataFilePath(dataDir, ResultsFileName), Size, kept);
    const int n = recordsIn(kept, Size);
    for (int i = 0; i < n; ++i) {
        gauge.afterRecord(60, 40, i, n - 1);
    }
}

} // namespace

void RemoveStudent(const QString& dataDir, const QString& name, const RemovalProgress& progress) {
    // No other program may enrol, record or remove in between.
    const DataFolderLock lock(dataDir);
    RemovalGauge gauge(progress);
    copyStudentsOut(dataDir, name, gauge);
    Bytes keptStudents;
    // The new students file stands ready beside the live one while the results are done.
    // The student leaves the list only once his results are gone: a removal stopped at any
    // point leaves him listed, and removing him again finishes the work.
    const std::unique_ptr<FileReplacement> students =
        copyStudentsBack(dataDir, keptStudents, gauge);
    const std::unique_ptr<RawRecordFile> resultsCopy = copyResultsOut(dataDir, name, gauge);
    copyResultsBack(dataDir, *resultsCopy, gauge);
    students->commit();
    gauge.show(100);
    resultsCopy->close();
    removeKeyStatsOf(dataDir, name);
}

} // namespace dacilo
