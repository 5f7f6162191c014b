// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/record_file.h"

namespace dacilo {

// Opens (or creates) a bound file for one operation. close() ends the operation and
// reports a failing close; when the operation fails first, the destructor releases the
// file quietly so that no file stays open after a failed command.
class OpenedFile {
public:
    // Read opens the file for reading only.
    enum Mode { Open, Create, Read };
    explicit OpenedFile(RawRecordFile& file, Mode mode = Open) : file_(file) {
        if (mode == Create) {
            file_.create();
        } else if (mode == Read) {
            file_.openForReading();
        } else {
            file_.open();
        }
    }
    ~OpenedFile() {
        try {
            file_.close();
        } catch (...) {
        }
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    void close() { file_.close(); }

private:
    RawRecordFile& file_;
};

} // namespace dacilo
