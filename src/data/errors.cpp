// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"

#include <cerrno>

namespace dacilo {

// Builds the exceptions that carry the user's message: DaciloError keeps the QString and gives
// runtime_error a UTF-8 copy for what(). An IoError made from a code alone takes its text from
// messageFor, while fromErrno first folds many errno values into the few named codes.
DaciloError::DaciloError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

IoError::IoError(int code) : IoError(code, messageFor(code)) {}

IoError::IoError(int code, const QString& message) : DaciloError(message), code_(code) {}

QString IoError::messageFor(int code) {
    switch (code) {
    case FileNotFound:
        return QStringLiteral("File not found");
    case InvalidFilename:
        return QStringLiteral("Invalid filename");
    case TooManyOpenFiles:
        return QStringLiteral("Too many open files");
    case AccessDenied:
        return QStringLiteral("File access denied");
    case InvalidDrive:
        return QStringLiteral("Invalid drive");
    case ReadBeyondEnd:
        return QStringLiteral("Read beyond end of file");
    case DiskFull:
        return QStringLiteral("Disk full");
    default:
        return QStringLiteral("I/O error %1").arg(code);
    }
}

// Returns the exception for the caller to throw. The caller saves errno before any cleanup call
// can change it, as FileReplacement::commit does before its unlink.
IoError IoError::fromErrno(int err) {
    switch (err) {
    case ENOENT:
        return IoError(FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return IoError(InvalidFilename);
    case EMFILE:
    case ENFILE:
        return IoError(TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
        return IoError(AccessDenied);
    case ENODEV:
    case ENXIO:
        return IoError(InvalidDrive);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return IoError(DiskFull);
    // The text is built here because messageFor would read the number as one of our codes: EIO is
    // 5 on Linux, which it would call "File access denied".
    default:
        // Keep the system's number, but never let it pass for one of the named codes.
        return IoError(err, QStringLiteral("I/O error %1").arg(err));
    }
}

ArithmeticError ArithmeticError::integerOverflow() {
    return ArithmeticError(QStringLiteral("Integer overflow"));
}

ArithmeticError ArithmeticError::rangeCheck() {
    return ArithmeticError(QStringLiteral("Range check error"));
}

} // namespace dacilo
