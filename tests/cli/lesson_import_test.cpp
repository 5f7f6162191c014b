// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"
#include "cli/file_size_limit.h"
#include "cli/lesson_text.h"
#include "cli/run_command.h"
#include "support/data_dir.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace dacilo;
using testing_support::fileBytes;
using testing_support::readRecords;
using testing_support::TempDataDir;
using testing_support::writeBytes;
using testing_support::writeRecords;

namespace {

// Checks how lessons move between a text file and the lessons file of a data folder.
// readLessonText is tested on bytes alone: it numbers the lessons, and a problem in the text
// leaves no lessons at all. The import and export tests go through run, which takes arguments and
// a data folder and gives back exit code, output and error text; they compare file bytes and
// folder listings before and after. The exit codes of the commands here are 0 for done, 1 for
// refused or failed and 2 for wrong use.
const QString InstallDir = QStringLiteral(DACILO_INSTALL_DATA_DIR);
const QString InstalledLessonText = QStringLiteral(DACILO_SOURCE_DIR "/install/lessons.txt");

QByteArray lesson(const char* title, const QStringList& lines) {
    return (QStringLiteral("# ") + QString::fromUtf8(title) + QLatin1Char('\n') +
            lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
        .toUtf8();
}

// Item i stands on line i + 2 of a lone lesson, after the heading. Only the first text can be
// chosen; tests change the others by index.
QStringList sevenLines(const QString& first = QStringLiteral("asdf")) {
    return {first,
            QStringLiteral("b"),
            QStringLiteral("c"),
            QStringLiteral("d"),
            QStringLiteral("e"),
            QStringLiteral("f"),
            QStringLiteral("g")};
}

// Hidden files are listed too, so a leftover with a dot name would be noticed; folders are not.
// The order is by name, which is why expected lists are sorted before comparing.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(LessonText, AGoodFileGivesNumberedLessonsWhateverItsLineEndsAndMark) {
    // One text mixes a byte order mark, blank lines before and between the lessons, LF ends in the
    // first lesson and CRLF in the second.
    const QByteArray text = "\xEF\xBB\xBF\r\n" +
                            lesson("Lição 1 - ação", sevenLines(QStringLiteral("ação É"))) +
                            "\r\n\r\n" + lesson("dois", sevenLines()).replace("\n", "\r\n");
    const LessonText read = readLessonText(text);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.lessons.size(), 2u);
    EXPECT_EQ(read.lessons[0].Number, 1);
    // The number comes from the place in the file; this lesson's heading is just "dois".
    EXPECT_EQ(read.lessons[1].Number, 2);
    EXPECT_EQ(read.lessons[0].Lines[0], QStringLiteral("ação É"));
    // A carriage return left over from the CRLF would still be on this text and fail the
    // comparison.
    EXPECT_EQ(read.lessons[1].Lines[6], QStringLiteral("g"));
}

TEST(LessonText, EveryProblemIsReportedWithItsLine) {
    QStringList tooLong = sevenLines();
    tooLong[2] = QString(61, QLatin1Char('x'));
    QStringList outside = sevenLines();
    outside[1] = QStringLiteral("a→b");
    QStringList control = sevenLines();
    control[3] = QStringLiteral("a\tb");
    QStringList eight = sevenLines();
    eight.append(QStringLiteral("h"));
    QStringList blankInside = sevenLines();
    blankInside.insert(3, QString());
    QByteArray badUtf8 = lesson("x", sevenLines());
    badUtf8.replace("c\n", "c\xC3\x28\n");
    QByteArray hundredAndOne;
    for (int k = 0; k < 101; ++k) {
        hundredAndOne += lesson("n", sevenLines());
    }
    struct Case {
        const char* what;
        QByteArray text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"six lines", lesson("x", sevenLines().mid(0, 6)), 1, "a lição 1 tem 6 de sete linhas"},
        {"eight lines", lesson("x", eight), 9, "a lição 1 tem mais de sete linhas"},
        {"61 characters", lesson("x", tooLong), 4, "a linha tem 61 caracteres"},
        {"outside 1252", lesson("x", outside), 3,
         "o caractere \"→\" (U+2192) na coluna 2 não existe no Windows-1252"},
        {"control", lesson("x", control), 5, "caractere de controle U+0009 na coluna 2"},
        {"blank inside", lesson("x", blankInside), 5, "linha em branco dentro da lição 1"},
        {"not UTF-8", badUtf8, 4, "a linha não está em UTF-8"},
        {"text first", "asdf\n" + lesson("x", sevenLines()), 1, "texto antes da primeira lição"},
        {"no lesson", "\n  \n", 0, "o arquivo não tem nenhuma lição"},
        {"101 lessons", hundredAndOne, 801, "a lição 101 passa do limite"},
        {"CR line ends", lesson("x", sevenLines()).replace('\n', '\r'), 1,
         "fim de linha só com CR (retorno de carro), que não é reconhecido"},
        {"a CR alone later", lesson("x", sevenLines()).replace("c\n", "c\rc\n"), 4,
         "fim de linha só com CR"},
    };
    for (const Case& c : cases) {
        const LessonText read = readLessonText(c.text);
        ASSERT_EQ(read.problems.size(), 1u) << c.what;
        EXPECT_EQ(read.problems[0].line, c.line) << c.what;
        // Only the start is compared, so a message may go on with more detail.
        EXPECT_TRUE(read.problems[0].message.startsWith(QString::fromUtf8(c.says)))
            << c.what << ": " << read.problems[0].message.toStdString();
        EXPECT_TRUE(read.lessons.empty()) << c.what;
    }

    // Several problems at once: all of them, in file order.
    const LessonText read =
        readLessonText(lesson("a", sevenLines()) + lesson("b", tooLong) + lesson("c", outside));
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_EQ(read.problems[0].line, 12);
    EXPECT_EQ(read.problems[1].line, 19);

    // Worth a look, but no reason to refuse: a trailing blank and a sign ABNT2 lacks.
    QStringList odd = sevenLines(QStringLiteral("fim "));
    // The euro sign exists in Windows-1252, unlike the arrow above, so it can be stored and brings
    // only a warning.
    odd[1] = QStringLiteral("5 €");
    const LessonText warned = readLessonText(lesson("x", odd));
    EXPECT_TRUE(warned.problems.empty());
    ASSERT_EQ(warned.warnings.size(), 2u);
    EXPECT_EQ(warned.warnings[0].line, 2);
    EXPECT_EQ(warned.warnings[1].line, 3);
    EXPECT_EQ(warned.lessons.size(), 1u);
}

TEST(LessonImport, AGoodFileReplacesTheLessonsAndKeepsTheOldOnes) {
    TempDataDir dir;
    const QByteArray oldLessons = fileBytes(dir.file(LessonsFileName));
    const QByteArray students = fileBytes(dir.file(StudentsFileName));
    // Listed before the source is written, which is why licoes.txt joins the expected names below.
    const QStringList before = filesIn(dir.path());
    const QString source = dir.file(QStringLiteral("licoes.txt"));
    writeBytes(source, lesson("um", sevenLines(QStringLiteral("pão"))) + "\n" +
                           lesson("dois", sevenLines()));

    const Outcome r = run({QStringLiteral("--importar-licoes"), source}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Lições importadas: 2")));
    const auto lessons = readRecords<TLessonRec>(dir.path(), LessonsFileName);
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].Lines[0], QStringLiteral("pão"));
    EXPECT_EQ(lessons[1].Number, 2);
    EXPECT_EQ(fileBytes(dir.file(QStringLiteral("dac001.bak"))), oldLessons);
    EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), students);
    // Nothing else is left behind.
    QStringList expected = before;
    // The import holds the folder through its lock file, which stays.
    expected << QStringLiteral("dac001.bak") << QStringLiteral("dacilo2.lck")
             << QStringLiteral("licoes.txt");
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
}

TEST(LessonImport, AFileWithProblemsChangesNothingAndSaysWhere) {
    TempDataDir dir;
    const QByteArray oldLessons = fileBytes(dir.file(LessonsFileName));
    const QString source = dir.file(QStringLiteral("licoes.txt"));
    QStringList tooLong = sevenLines();
    tooLong[0] = QString(70, QLatin1Char('a'));
    writeBytes(source, lesson("um", sevenLines()) + lesson("dois", tooLong));

    const Outcome r = run({QStringLiteral("--importar-licoes"), source}, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(source + QStringLiteral(", linha 10: a linha tem 70 caracteres")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nada foi importado (1 problema)")));
    // The first lesson was good, yet it is not imported either: one problem refuses the whole
    // file.
    EXPECT_EQ(fileBytes(dir.file(LessonsFileName)), oldLessons);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("dac001.bak"))));
}

TEST(LessonImport, AFailingWriteKeepsTheOldLessonsWhole) {
    TempDataDir dir;
    TLessonRec one;
    one.Number = 1;
    one.Lines.fill(QStringLiteral("fff jjj"));
    writeRecords<TLessonRec>(dir.path(), LessonsFileName, {one});
    const QByteArray oldLessons = fileBytes(dir.file(LessonsFileName));
    const QString source = dir.file(QStringLiteral("licoes.txt"));
    // Copied before the limit is set, since the limit holds for the whole process and could stop
    // this copy as well.
    QFile::copy(InstalledLessonText, source);
    const QStringList before = filesIn(dir.path());

    // Declared outside the block, whose end lifts the limit, so that the checks read and report
    // without it.
    Outcome r;
    {
        // Room for the copy of the one old lesson, not for the 48 new ones.
        FileSizeLimit limit(4096);
        r = run({QStringLiteral("--importar-licoes"), source}, dir.path());
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nada foi importado"))) << r.err.toStdString();
    // The old file must stay whole though the new one could not be written, and the listing below
    // allows no half-written file: only the lock file is new.
    EXPECT_EQ(fileBytes(dir.file(LessonsFileName)), oldLessons);
    // The backup is made only for an import that takes place.
    QStringList expected = before;
    expected << QStringLiteral("dacilo2.lck");
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
}

TEST(LessonImport, ExportThenImportGivesTheSameLessonsFile) {
    TempDataDir dir;
    const QByteArray installed = fileBytes(dir.file(LessonsFileName));
    const QString exported = dir.file(QStringLiteral("minhas.txt"));
    const Outcome out = run({QStringLiteral("--exportar-licoes"), exported}, dir.path());
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_TRUE(out.err.isEmpty()) << out.err.toStdString();
    EXPECT_TRUE(fileBytes(exported).startsWith("# Lição 1\nfff jjj fjf jfj"));

    // Into another data folder whose lessons differ.
    TempDataDir other;
    // One blank record replaces the lessons this folder starts with, so the equality below has to
    // come from the import.
    writeRecords<TLessonRec>(other.path(), LessonsFileName, {TLessonRec{}});
    const Outcome in = run({QStringLiteral("--importar-licoes"), exported}, other.path());
    ASSERT_EQ(in.code, 0) << in.err.toStdString();
    EXPECT_EQ(fileBytes(other.file(LessonsFileName)), installed);

    // The installation's own source reads the same way as the installation tool read it.
    const Outcome source =
        run({QStringLiteral("--importar-licoes"), InstalledLessonText}, other.path());
    // This is the second import into the same folder, so the lock file left by the first must not
    // keep it out.
    ASSERT_EQ(source.code, 0) << source.err.toStdString();
    EXPECT_EQ(fileBytes(other.file(LessonsFileName)), installed);
}

TEST(LessonImport, StudentsBeyondTheNewLastLessonKeepTheirRecordAndAreNamed) {
    TempDataDir dir;
    auto students = readRecords<TStudentRec>(dir.path(), StudentsFileName);
    // Copying an existing record gives the fields not set here usable values.
    TStudentRec ana = students[0];
    ana.Id = 1;
    ana.Name = QStringLiteral("ANA");
    ana.MaxLesson = 30;
    students.push_back(ana);
    writeRecords<TStudentRec>(dir.path(), StudentsFileName, students);
    const QByteArray before = fileBytes(dir.file(StudentsFileName));
    const QString source = dir.file(QStringLiteral("licoes.txt"));
    writeBytes(source, lesson("um", sevenLines()));

    const Outcome r = run({QStringLiteral("--importar-licoes"), source}, dir.path());
    // The code is 0 although err has text: the warning does not stop the import, so an empty err
    // is no measure of success.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("aviso: ANA tinha liberada a lição 30")))
        << r.err.toStdString();
    // ANA keeps her 30 even though the new file has a single lesson.
    EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), before);
}

TEST(CommandLine, OnlyItsOwnOptionsKeepTheWindowClosed) {
    TempDataDir dir;
    // -100 comes back for no arguments and for Qt's own -platform option, apart from the 0, 1 and
    // 2 that the commands give.
    EXPECT_EQ(run({}, dir.path()).code, -100);
    EXPECT_EQ(run({QStringLiteral("-platform"), QStringLiteral("offscreen")}, dir.path()).code,
              -100);

    const Outcome help = run({QStringLiteral("--help")}, dir.path());
    EXPECT_EQ(help.code, 0);
    for (const char* option :
         {"--importar-licoes", "--exportar-licoes", "--exportar-resultados", "--version"}) {
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    }
    // It names the folder the program runs in, which the installed launcher chose, rather
    // than sending the user to "the current folder" of a shell that may be elsewhere.
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  ") + QDir::currentPath() + QLatin1Char('\n')))
        << help.out.toStdString();
    EXPECT_FALSE(help.out.contains(QStringLiteral("pasta atual"))) << help.out.toStdString();
    EXPECT_EQ(run({QStringLiteral("--version")}, dir.path()).out, QStringLiteral("Dacilo 2.0\n"));

    const Outcome missing = run({QStringLiteral("--importar-licoes")}, dir.path());
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("falta o nome do arquivo")));
    // Two valid options together count as wrong use; the first is not simply run.
    EXPECT_EQ(run({QStringLiteral("--help"), QStringLiteral("--version")}, dir.path()).code, 2);

    // A missing lessons file is told in the program's own words.
    QFile::remove(dir.file(LessonsFileName));
    const Outcome gone =
        run({QStringLiteral("--exportar-licoes"), dir.file(QStringLiteral("x.txt"))}, dir.path());
    EXPECT_EQ(gone.code, 1);
    EXPECT_TRUE(gone.err.contains(QStringLiteral("File not found.")));
    // A failed export leaves no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("x.txt"))));
}

} // namespace
