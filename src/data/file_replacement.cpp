// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_replacement.h"

#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "data/system_calls.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dacilo {

namespace {

// Makes a rename in dir survive a crash; the rename has happened either way, so a
// directory that cannot be flushed is not reported.
void syncDirectory(const QString& dir) {
    const int fd =
        sys::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] int synced = sys::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString linkTarget(const QString& path) {
    const QFileInfo file(path);
    if (!file.isSymLink()) {
        return path;
    }
    const QString canonical = file.canonicalFilePath();
    // A link that leads nowhere yet: the file it names is the one to write.
    return canonical.isEmpty() ? file.symLinkTarget() : canonical;
}

QString replacementPath(const QString& path) {
    return linkTarget(path) + QStringLiteral(".new");
}

FileReplacement::FileReplacement(const QString& livePath, const std::uint8_t* bytes,
                                 std::size_t size, const QString& newPath)
    : target_(linkTarget(livePath)),
      newPath_(newPath.isEmpty() ? target_ + QStringLiteral(".new") : newPath), bytes_(bytes),
      size_(size) {
    RawRecordFile replacement(newPath_, 1);
    bool made = false;
    try {
        OpenedFile opened(replacement, OpenedFile::Create);
        made = true;
        replacement.copyModeFrom(target_);
        replacement.writeBlock(bytes, size);
        replacement.sync();
        opened.close();
        staged_ = true;
    } catch (const IoError&) {
        if (made) {
            ::unlink(QFile::encodeName(newPath_).constData());
        }
        // No room or no right for a further copy: the live file is rewritten in place.
        if (!QFileInfo(target_).isFile()) {
            throw;
        }
    }
}

FileReplacement::~FileReplacement() {
    if (staged_) {
        ::unlink(QFile::encodeName(newPath_).constData());
    }
}

void FileReplacement::commit() {
    if (staged_) {
        if (sys::rename(QFile::encodeName(newPath_).constData(),
                        QFile::encodeName(target_).constData()) == 0) {
            staged_ = false;
            syncDirectory(QFileInfo(target_).absolutePath());
            return;
        }
        const int err = errno;
        ::unlink(QFile::encodeName(newPath_).constData());
        staged_ = false;
        if (!QFileInfo(target_).isFile()) {
            throw IoError::fromErrno(err);
        }
    }
    rewriteInPlace(target_, bytes_, size_);
}

void rewriteInPlace(const QString& path, const std::uint8_t* bytes, std::size_t size) {
    RawRecordFile file(path, 1);
    OpenedFile opened(file);
    const std::vector<std::uint8_t> old = file.readAllBytes();
    // The content goes over the old one, which it never outgrows in a removal; the block
    // write puts the old bytes back itself when it fails.
    file.writeBlock(bytes, size);
    try {
        if (old.size() > size) {
            file.truncate(size);
        }
        file.sync();
    } catch (const IoError&) {
        try {
            file.seek(0);
            file.writeBlock(old.data(), old.size());
            file.truncate(old.size());
        } catch (const IoError&) {
        }
        throw;
    }
    opened.close();
}

void replaceRecordFile(const QString& livePath, std::size_t recordSize,
                       const std::vector<std::uint8_t>& records) {
    replaceFile(livePath, records.data(), records.size() / recordSize * recordSize);
}

void replaceFile(const QString& livePath, const std::uint8_t* bytes, std::size_t size,
                 const QString& newPath) {
    FileReplacement replacement(livePath, bytes, size, newPath);
    replacement.commit();
}

} // namespace dacilo
