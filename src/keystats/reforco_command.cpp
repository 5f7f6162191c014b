// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/reforco_command.h"

#include "data/errors.h"
#include "keystats/reforco.h"

namespace dacilo {

// Checks the arguments, settles on a seed, and has reforcoFor build the exercise, which goes to
// out followed by the command that repeats it. Messages about failures go to err. The result is 2
// for wrong usage, 1 when a DaciloError is caught and 0 on success.
int printReforco(const QStringList& args, const QString& dataDir, QTextStream& out,
                 QTextStream& err) {
    const QString hint = QStringLiteral("Veja dacilo2 --help.\n");
    if (args.size() < 2 || args.size() > 3 || args[0] != QStringLiteral("--reforco") ||
        args[1].isEmpty()) {
        err << QStringLiteral("dacilo2: use --reforco NOME [SEMENTE]\n") << hint;
        return 2;
    }
    std::uint32_t seed = 0;
    if (args.size() == 3) {
        bool ok = false;
        const qulonglong value = args[2].toULongLong(&ok);
        // The parse is 64 bits wide, so 4294967296 gets through it and has to be refused here; the
        // cast below would turn it into seed 0.
        if (!ok || value > 0xffffffffull) {
            err << QStringLiteral("dacilo2: a semente é um número de 0 a 4294967295\n") << hint;
            return 2;
        }
        seed = std::uint32_t(value);
    } else {
        seed = freshSeed();
    }
    // Enrolment keeps every name in upper case; the teacher may type it in either.
    const QString student = args[1].toUpper();
    try {
        const ReforcoText r = reforcoFor(dataDir, student, seed);
        out << QStringLiteral("Reforço de %1 (semente %2)\n").arg(student).arg(r.seed);
        for (const QString& line : r.lines) {
            out << line << '\n';
        }
        out << QStringLiteral("O mesmo exercício: dacilo2 --reforco %1 %2\n")
                   .arg(student)
                   .arg(r.seed);
        return 0;
    } catch (const DaciloError& e) {
        err << QStringLiteral("dacilo2: ") << e.message() << '\n';
        return 1;
    }
}

} // namespace dacilo
