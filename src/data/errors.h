// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace dacilo {

// Every failure that ends a user command carries the message the user sees.
class DaciloError : public std::runtime_error {
public:
    explicit DaciloError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// An input/output error on a data file, with its numeric code.
class IoError : public DaciloError {
public:
    enum Code {
        FileNotFound = 2,
        InvalidFilename = 3,
        TooManyOpenFiles = 4,
        AccessDenied = 5,
        InvalidDrive = 15,
        ReadBeyondEnd = 100,
        DiskFull = 101,
    };

    explicit IoError(int code);
    IoError(int code, const QString& message);
    int code() const { return code_; }

    // The message for a code: the named ones, otherwise "I/O error %d".
    static QString messageFor(int code);
    // The one place where the system's errno values become our codes.
    static IoError fromErrno(int err);

private:
    int code_;
};

// 16-bit arithmetic that left its range.
class ArithmeticError : public DaciloError {
public:
    using DaciloError::DaciloError;
    static ArithmeticError integerOverflow();
    static ArithmeticError rangeCheck();
};

} // namespace dacilo
