// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace dacilo {

// Asks for a secret with the prompt; nothing when the input has ended.
using SecretReader = std::function<std::optional<QByteArray>(const QString& prompt)>;

// Reads a line from the terminal without showing it (standard input when it is no terminal).
std::optional<QByteArray> readSecretFromTerminal(const QString& prompt);

// The teacher's commands of a class lab:
//   --senha-professor        sets the teacher's password (the current one first, when set)
//   --redefinir-senha NOME   gives a student a new password, the teacher's password asked
//   --turma ARQUIVO          writes the class table as CSV
// Nothing when args hold none of them.
std::optional<int> runClassLabCommand(const QStringList& args, const QString& dataDir,
                                      QTextStream& out, QTextStream& err,
                                      const SecretReader& ask = readSecretFromTerminal);

// The lines of usage() for these commands.
QString classLabUsage();

} // namespace dacilo
