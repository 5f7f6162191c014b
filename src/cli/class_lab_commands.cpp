// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/class_lab_commands.h"

#include "classroom/class_table.h"
#include "cli/export_file.h"
#include "data/data_lock.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "students/teacher_password.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace dacilo {

namespace {

// Carries out the class-lab commands: setting the teacher's password, giving a student a new one
// and writing the class table. runClassLabCommand() checks the arguments and hands over to one
// function for each command, which returns the exit status: 0 done, 1 refused or failed. The
// password commands ask for all they need through the SecretReader and change something only after
// the last answer has passed. Errors they do not catch themselves end in runClassLabCommand(),
// which reports them and returns 1.
const QString SetPassword = QStringLiteral("--senha-professor");
const QString ResetPassword = QStringLiteral("--redefinir-senha");
const QString ClassTable = QStringLiteral("--turma");

int classTable(const QString& dataDir, const QString& file, QTextStream& out, QTextStream& err) {
    // Stays outside the try: an error here is about reading the class, and the message below would
    // blame the file being written.
    const std::vector<ClassRow> rows = readClassTable(dataDir);
    try {
        // Written as the exports are: whole or not at all, "-" for standard output, never
        // over one of the program's own files.
        out.flush();
        // For "-" the bytes go straight to the descriptor, past the buffer of out, hence the flush
        // before it.
        writeExport(dataDir, file, classTableCsv(rows));
    } catch (const DaciloError& e) {
        err << QStringLiteral("dacilo2: não foi possível gravar %1: %2.\n").arg(file, e.message());
        return 1;
    }
    // With "-" nothing more is said, so that standard output holds the CSV alone.
    if (file != QLatin1String(StandardOutputName)) {
        out << QStringLiteral("Turma: %1, em %2.\n")
                   .arg(studentCountText(qsizetype(rows.size())), file);
    }
    return 0;
}

// The same secret twice; nothing when the input ended or the two differ (said on err).
std::optional<QByteArray> askTwice(const SecretReader& ask, const QString& prompt,
                                   QTextStream& err) {
    const auto first = ask(prompt);
    if (!first) {
        return std::nullopt;
    }
    const auto second = ask(QStringLiteral("Repita a senha: "));
    // The comparison is exact, byte by byte: "Aula1" and "aula1" differ. Input that ends before
    // the repetition counts as a difference too.
    if (!second || *second != *first) {
        err << QStringLiteral("dacilo2: as duas senhas não são iguais; nada foi mudado\n");
        return std::nullopt;
    }
    return first;
}

// True when no teacher's password is set or the right one was given (said on err when not).
bool teacherAllows(const QString& dataDir, const SecretReader& ask, QTextStream& err) {
    const auto given = ask(QStringLiteral("Senha do professor: "));
    if (!given || !teacherPasswordMatches(dataDir, *given)) {
        err << QStringLiteral("dacilo2: senha do professor incorreta; nada foi mudado\n");
        return false;
    }
    return true;
}

int setPassword(const QString& dataDir, QTextStream& out, QTextStream& err,
                const SecretReader& ask) {
    // The first password of a lab is set without a question; after that the current one has to be
    // given before a new one is asked for.
    if (teacherPasswordSet(dataDir) && !teacherAllows(dataDir, ask, err)) {
        return 1;
    }
    const auto password = askTwice(ask, QStringLiteral("Nova senha do professor: "), err);
    if (!password) {
        return 1;
    }
    setTeacherPassword(dataDir, *password);
    out << QStringLiteral("Senha do professor gravada.\n");
    return 0;
}

int resetPassword(const QString& dataDir, const QString& name, QTextStream& out, QTextStream& err,
                  const SecretReader& ask) {
    // Checked before any prompt, because the teacher's password is what permits a reset.
    if (!teacherPasswordSet(dataDir)) {
        err << QStringLiteral(
            "dacilo2: defina antes a senha do professor (dacilo2 --senha-professor)\n");
        return 1;
    }
    if (!teacherAllows(dataDir, ask, err)) {
        return 1;
    }
    const auto password = askTwice(ask, QStringLiteral("Nova senha de %1: ").arg(name), err);
    if (!password) {
        return 1;
    }
    // The typed bytes are taken as UTF-8 here, while the teacher's password is passed on as bytes.
    resetStudentPassword(dataDir, name, QString::fromUtf8(*password));
    out << QStringLiteral("Senha de %1 redefinida.\n").arg(name);
    return 0;
}

} // namespace

std::optional<QByteArray> readSecretFromTerminal(const QString& prompt) {
    // The prompt goes to standard error, so it does not mix with output sent to a file or a pipe.
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    // When input is no terminal, saved is never filled in, and both changes of the settings below
    // are skipped.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // With ECHO off the typed letters stay hidden, but the Enter still shows, so the next
        // prompt starts on a line of its own.
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    int c;
    // Tells an empty line from ended input: a lone line end gives an empty secret, no byte at all
    // gives nothing.
    bool any = false;
    // Reading through stdin keeps what it has buffered for the next call, so piped answers can
    // stand one to a line: the current password, the new one, the new one again.
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        line.push_back(char(c));
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    if (!any) {
        return std::nullopt;
    }
    // This is a copy of the characters, which is why wiping line afterwards leaves the secret
    // whole.
    QByteArray secret(line.data(), qsizetype(line.size()));
    // The line is wiped from our copy as soon as it is taken.
    std::fill(line.begin(), line.end(), '\0');
    // Input with CR LF ends leaves the CR behind: "abc\r\n" was read as "abc\r" and becomes "abc".
    if (secret.endsWith('\r')) {
        secret.chop(1);
    }
    return secret;
}

QString classLabUsage() {
    return QStringLiteral(
        "\nNa sala de aula, com a pasta da turma:\n"
        "  --senha-professor              define a senha do professor (pedida duas vezes;\n"
        "                                 a atual antes, se houver)\n"
        "  --redefinir-senha NOME         dá ao aluno NOME uma senha nova, com a senha do\n"
        "                                 professor; os resultados dele ficam\n"
        "  --turma ARQUIVO                grava a tabela da turma (um aluno por linha) no\n"
        "                                 ARQUIVO em CSV; - para a saída padrão\n");
}

std::optional<int> runClassLabCommand(const QStringList& args, const QString& dataDir,
                                      QTextStream& out, QTextStream& err, const SecretReader& ask) {
    // Only the first argument is looked at; nothing returned means the caller goes on to its own
    // options.
    if (args.isEmpty() ||
        (args[0] != SetPassword && args[0] != ResetPassword && args[0] != ClassTable)) {
        return std::nullopt;
    }
    const qsizetype wanted = args[0] == SetPassword ? 1 : 2;
    // The command itself counts: "--turma" alone has size 1 where 2 is wanted, and so does not get
    // as far as args[1].
    if (args.size() != wanted || (wanted == 2 && args[1].isEmpty())) {
        err << (wanted == 1 ? QStringLiteral("dacilo2: %1 não leva argumentos\n").arg(args[0])
                            : QStringLiteral("dacilo2: falta o %1 depois de %2\n")
                                  .arg(args[0] == ClassTable ? QStringLiteral("ARQUIVO")
                                                             : QStringLiteral("NOME"),
                                       args[0]))
            << QStringLiteral("Veja dacilo2 --help.\n");
        // Status 2 is for a wrongly given command; 1 is for one that was understood but refused or
        // failed.
        return 2;
    }
    try {
        if (args[0] == SetPassword) {
            return setPassword(dataDir, out, err, ask);
        }
        if (args[0] == ClassTable) {
            return classTable(dataDir, args[1], out, err);
        }
        // Enrolment keeps every name in upper case; the teacher may type it in either.
        return resetPassword(dataDir, args[1].toUpper(), out, err, ask);
    } catch (const DaciloError& e) {
        err << QStringLiteral("dacilo2: ") << e.message() << '\n';
        return 1;
    }
}

} // namespace dacilo
