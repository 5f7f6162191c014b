// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/data_lock.h"

#include "data/csv_field.h"
#include "data/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <unistd.h>
#include <vector>

namespace dacilo {

// The commands that run without a window, on the data files of dataDir. Each returns the
// exit status (0 done, 1 refused or failed); what it reports goes to out and err.

// Checks the whole lesson file first; only a file without problems replaces dac001.dbx,
// whole, and the lessons it held are kept in dac001.bak.
int importLessons(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int lockWaitMs = DataLockWaitMs);
// Writes the lessons of dac001.dbx in the form importLessons reads.
int exportLessons(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int standardOutput = STDOUT_FILENO);
// Writes every result of dac004.dbx, in file order, as CSV.
// Both exports write as writeExport does (the file whole or not at all; "-" for
// standardOutput) and only read the data folder; a failed one says why and returns 1.
int exportResults(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err,
                  int standardOutput = STDOUT_FILENO);

// The results as CSV (RFC 4180, UTF-8, CR LF line ends) with its header row.
QByteArray resultsCsv(const std::vector<TResultRec>& results);

// The command line of dacilo2. Without one of its own options (--help, --version,
// --importar-licoes, --exportar-licoes, --exportar-resultados) the program opens its
// window, and nothing is returned.
std::optional<int> runCommandLine(const QStringList& args, const QString& dataDir, QTextStream& out,
                                  QTextStream& err);
// The same for main(): the arguments as given, the current directory as data folder,
// standard output and error.
std::optional<int> runCommandLine(int argc, char** argv);

} // namespace dacilo
