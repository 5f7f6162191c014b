// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dacilo {

// Where a replacement writes the new content of path before it takes the file's place:
// beside the file that path names, or leads to when it is a link.
QString replacementPath(const QString& path);
// The file that path names, or the one it leads to when it is a symbolic link.
QString linkTarget(const QString& path);

// Replaces a file's content as a whole, in two steps. The constructor writes the new
// content to a new file beside the live one (replacementPath, or newPath when given; it
// must not be in use) and flushes it; commit() renames it over the live file, so that the
// live file holds either its old or its new content at every moment. A link keeps being a
// link: the file it leads to is the one replaced, with its permission bits.
//
// When the new file cannot be written (no room for a further copy, a folder that takes no
// new file), an existing live file is rewritten in place by commit() instead: its old
// bytes are kept and put back whole should the rewrite fail. Only when that fails too does
// commit() throw, with the error of the rewrite. A missing live file has no such way out:
// the constructor throws. An uncommitted new file is removed by the destructor.
// bytes must stay valid until commit().
class FileReplacement {
public:
    FileReplacement(const QString& livePath, const std::uint8_t* bytes, std::size_t size,
                    const QString& newPath = QString());
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void commit();
    // True when commit() will rewrite the live file in place.
    bool inPlace() const { return !staged_; }

private:
    QString target_;
    QString newPath_;
    const std::uint8_t* bytes_;
    std::size_t size_;
    bool staged_ = false;
};

// Rewrites an existing file in place with new content, whole or not at all: on failure its
// old bytes are put back and the error is thrown.
void rewriteInPlace(const QString& path, const std::uint8_t* bytes, std::size_t size);

// The two steps at once, for a file of records or of plain bytes.
void replaceRecordFile(const QString& livePath, std::size_t recordSize,
                       const std::vector<std::uint8_t>& records);
void replaceFile(const QString& livePath, const std::uint8_t* bytes, std::size_t size,
                 const QString& newPath = QString());

} // namespace dacilo
