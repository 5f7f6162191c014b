// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// A command line run the way main() runs it, with what it printed; code -100 when the
// arguments leave it to the window.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

inline Outcome run(const QStringList& args, const QString& dataDir) {
    Outcome r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    const std::optional<int> code = dacilo::runCommandLine(args, dataDir, out, err);
    out.flush();
    err.flush();
    r.code = code.value_or(-100);
    return r;
}
