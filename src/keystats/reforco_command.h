// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTextStream>

namespace dacilo {

// dacilo2 --reforco NOME [SEMENTE]: prints the student's Reforço for the teacher, with the
// seed that gives it again. args are the program's arguments, "--reforco" first.
int printReforco(const QStringList& args, const QString& dataDir, QTextStream& out,
                 QTextStream& err);

} // namespace dacilo
