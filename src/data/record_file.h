// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/records.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dacilo {

// Names of the data files; every caller spells them the same way, in lower case.
inline constexpr const char* LessonsFileName = "dac001.dbx";
inline constexpr const char* StudentsFileName = "dac002.dbx";
inline constexpr const char* LevelsFileName = "dac003.dbx";
inline constexpr const char* ResultsFileName = "dac004.dbx";
inline constexpr const char* StudentsCopyFileName = "dac006.dbx";
inline constexpr const char* ResultsCopyFileName = "dac007.dbx";
inline constexpr const char* RankingFileName = "dac009.dbx";
// The keystroke statistics of the weak-key map, a file of their own.
inline constexpr const char* KeyStatsFileName = "dacteclas.dbx";
// The help file lies beside them, and so does the lock of the commands that write.
inline constexpr const char* HelpDataFileName = "AJUDA.hlp";
inline constexpr const char* LockFileName = "dacilo2.lck";
// The lessons a teacher's import replaced.
inline constexpr const char* LessonsBackupFileName = "dac001.bak";

// DataDir, one separator, the name; a root directory gets no second separator.
QString dataFilePath(const QString& dataDir, const QString& fileName);

// The files of the program's own in the data directory: the data files and their copies,
// the lessons' backup, the help file, the folder's lock file and the keystroke statistics.
// No command writes a file of the user's choosing under one of these names; a new file of
// the program's own is added here.
QStringList programFileNames();
// True when path is (or, through a link, leads to) one of the program's own files in
// dataDir; names are compared without regard to case.
bool isProgramFile(const QString& path, const QString& dataDir);

// A file of fixed-size records without header: record k starts at byte k * size.
// Binding opens nothing; every failure throws IoError; the destructor releases the file.
class RawRecordFile {
public:
    RawRecordFile(QString path, std::size_t recordSize);
    RawRecordFile(const QString& dataDir, const QString& fileName, std::size_t recordSize)
        : RawRecordFile(dataFilePath(dataDir, fileName), recordSize) {}
    ~RawRecordFile();
    RawRecordFile(const RawRecordFile&) = delete;
    RawRecordFile& operator=(const RawRecordFile&) = delete;

    // Opens the existing file for reading and writing at position 0.
    void open();
    // Opens the existing file for reading only, at position 0: a file that is only read
    // needs no right to write it.
    void openForReading();
    // Creates the file empty (an existing one is cut to length 0) and opens it.
    void create();
    // Whole records in the file; a trailing partial record is not counted.
    int count() const;
    void seek(int recordNumber);
    int position() const { return position_; }
    // Reads the record at the position into buf; fails when less than a record remains.
    void readBytes(std::uint8_t* buf);
    // Writes a record at the position, whole or not at all.
    void writeBytes(const std::uint8_t* buf) { writeBlock(buf, 1); }
    // Writes n records in one go at the position, all of them or none: when the disk takes
    // only part, the file is put back as it was and the call fails with "Disk full".
    void writeBlock(const std::uint8_t* records, std::size_t n);
    // Every whole record from the start, in one buffer of count() * recordSize bytes.
    std::vector<std::uint8_t> readAllBytes();
    // Cuts the file to its first `records` records (or lengthens it with zero bytes).
    void truncate(std::size_t records);
    // Flushes what was written to the disk.
    void sync();
    // Takes the permission bits of another file, when this one is a regular file.
    void copyModeFrom(const QString& otherPath);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    std::size_t recordSize() const { return size_; }

private:
    void requireOpen() const;
    void openWith(int flags);

    QString path_;
    std::size_t size_;
    int fd_ = -1;
    int position_ = 0;
};

template <class Rec> class RecordFile : public RawRecordFile {
public:
    explicit RecordFile(QString path) : RawRecordFile(std::move(path), Rec::Size) {}
    RecordFile(const QString& dataDir, const QString& fileName)
        : RawRecordFile(dataDir, fileName, Rec::Size) {}

    Rec read() {
        std::uint8_t buf[Rec::Size];
        readBytes(buf);
        return Rec::decode(buf);
    }
    void write(const Rec& rec) {
        std::uint8_t buf[Rec::Size];
        rec.encode(buf);
        writeBytes(buf);
    }
    // seek + read
    Rec readAt(int recordNumber) {
        seek(recordNumber);
        return read();
    }
    // Every record in order.
    std::vector<Rec> readAll() {
        const int n = count();
        std::vector<Rec> all;
        all.reserve(std::size_t(n));
        for (int k = 0; k < n; ++k) {
            all.push_back(readAt(k));
        }
        return all;
    }
};

using LessonFile = RecordFile<TLessonRec>;
using StudentFile = RecordFile<TStudentRec>;
using LevelFile = RecordFile<TLevelRec>;
using ResultFile = RecordFile<TResultRec>;
using RankingFile = RecordFile<TRankingRec>;

} // namespace dacilo
