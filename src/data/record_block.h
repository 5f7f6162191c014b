#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dacilo {

// A file of fixed-size records read or written in whole blocks, for the commands that
// go through a whole file at once. Opening, reading and writing fail as RawRecordFile
// does (IoError with the same codes); the destructor releases the file quietly.
class RecordBlockFile {
public:
    enum Mode { Open, Create };
    // Open: the existing file for reading and writing. Create: cut to length 0 or made.
    RecordBlockFile(QString path, std::size_t recordSize, Mode mode);
    ~RecordBlockFile();
    RecordBlockFile(const RecordBlockFile&) = delete;
    RecordBlockFile& operator=(const RecordBlockFile&) = delete;

    // Whole records in the file; a trailing partial record is not counted.
    int count() const;
    // Every whole record, in order, in one buffer of count() * recordSize bytes.
    std::vector<std::uint8_t> readAll() const;
    // Appends whole records. When the disk takes only part of them, the file is cut back
    // to the last record that went in whole and the call fails with "Disk full".
    void append(const std::uint8_t* records, std::size_t recordCount);
    // Flushes what was written to the disk.
    void sync();
    // Takes the permission bits of another file (a replacement keeps the old file's mode).
    void copyModeFrom(const QString& otherPath);
    void close();
    const QString& path() const { return path_; }

private:
    void requireOpen() const;

    QString path_;
    std::size_t size_;
    int fd_ = -1;
};

// Where replaceRecordFile writes the new content before it takes the live file's place.
QString replacementPath(const QString& livePath);

// Replaces the file at livePath by the given records as a whole: they are written to a
// new file beside it (livePath + ".new"), flushed, and renamed over it, so that the live
// file holds either its old or its new content at every moment. On failure the new file
// is removed again and the live file is left as it was.
void replaceRecordFile(const QString& livePath, std::size_t recordSize,
                       const std::vector<std::uint8_t>& records);

} // namespace dacilo
