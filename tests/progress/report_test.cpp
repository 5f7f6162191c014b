// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/date_text.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "data/system_calls.h"
#include "progress/report.h"
#include "progress/survey_fixture.h"
#include "support/data_dir.h"
#include "support/fault_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dacilo;
using namespace testing_support;

namespace {

// Checks a report from its cells to its file: cells are padded into fixed columns, rows follow a
// nine-line header in a list of lines, and that list is encoded, saved, opened and decoded again.
// Rows of survey cells and result records must lead to the same lines. The file tests work in
// temporary folders, and some bring on failures through a size limit, planned faults or
// permissions to see that the report saved before survives. The size limit and the locale hold for
// the whole process, so both are put back before the results are checked.
SurveyRow row(const char* c0, const char* c1, const char* c2, const char* c3, const char* c4,
              const char* c5, const char* c6) {
    return {QString::fromUtf8(c0), QString::fromUtf8(c1), QString::fromUtf8(c2),
            QString::fromUtf8(c3), QString::fromUtf8(c4), QString::fromUtf8(c5),
            QString::fromUtf8(c6)};
}

// Characters from..to (counting from 1) of a report line.
QString chars(const QString& line, int from, int to) {
    // Both ends are included and mid() counts from 0, so columns 7 to 12 become mid(6, 6).
    return line.mid(from - 1, to - from + 1);
}

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

} // namespace

TEST(ReportField, RightAlignsInExactlyItsWidth) {
    struct Case {
        const char* text;
        int width;
        const char* field;
    };
    // Short text is padded on the left and long text keeps its first characters, so "abcdefgh" in
    // 6 gives "abcdef". Blanks already in the text count as text: " 95.24" gets four more to reach
    // 10. Empty text is the exception and gives one blank less than the width, 5 for 6 and 9 for
    // 10.
    const Case cases[] = {
        {"", 6, "     "},
        {"1", 6, "     1"},
        {"Media", 6, " Media"},
        {"abcdef", 6, "abcdef"},
        {"abcdefgh", 6, "abcdef"},
        {"---", 6, "   ---"},
        {"", 10, "         "},
        {"--------", 10, "  --------"},
        {"10/11/24", 10, "  10/11/24"},
        {"10/11/2024", 10, "10/11/2024"},
        {" 95.24", 10, "     95.24"},
        {"12345678901", 10, "1234567890"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportField(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.field))
            << '"' << c.text << "\" in " << c.width;
    }
}

TEST(ReportLines, HeaderHasNineLinesWithLevelAndDate) {
    // The level arrives as a finished line and is passed through, while the date is given bare and
    // gets its "Data : " label from the header.
    const QStringList header =
        reportHeader(QStringLiteral("Nivel: AVANÇADO"), QStringLiteral("5/6/24"));
    const QStringList expected{
        QStringLiteral("Dacilo 2.0 "),
        QString(),
        QStringLiteral("      RELATORIO DAS LIÇÕES"),
        QString(),
        QString(),
        QStringLiteral("Nivel: AVANÇADO"),
        QStringLiteral("Data : 5/6/24"),
        QString(),
        QStringLiteral("   No.  Velocidade  Precisão  Duração  Data     Lição  Resultado  ")};
    EXPECT_EQ(header, expected);
    // The heading "Resultado" starts after 55 characters, the same place where a row's result text
    // starts. A change to a column's width has to move both.
    EXPECT_EQ(header[8].size(), 66);
}

TEST(ReportLines, AnEmptyGridRowGivesFortyNineBlanks) {
    // A full row has 55 characters before the result: 44 in six fields and 11 in fixed gaps. Each
    // of the six empty fields comes out one blank short and the empty result adds nothing, so 55 -
    // 6 = 49.
    EXPECT_EQ(reportRow(SurveyRow{}), blanks(49));
    const QStringList report =
        buildReport(QStringLiteral("Nivel: X"), QStringLiteral("d"), {SurveyRow{}});
    // Nine header lines and the one row; an empty row still takes a line of its own.
    ASSERT_EQ(report.size(), 10);
    EXPECT_EQ(report[9], blanks(49));
}

TEST(ReportLines, AResultRowPutsEachFieldInItsColumns) {
    // The speed cell comes already padded to six characters, so its field adds nothing to it.
    const QString line =
        reportRow(row("1", "   200", "87.13", "3:07", "10/11/24", "3", "Aprovado "));
    EXPECT_EQ(chars(line, 1, 6), QStringLiteral("     1"));
    EXPECT_EQ(chars(line, 7, 12), blanks(6));
    EXPECT_EQ(chars(line, 13, 18), QStringLiteral("   200"));
    EXPECT_EQ(chars(line, 19, 28), QStringLiteral("     87.13"));
    EXPECT_EQ(chars(line, 29, 30), blanks(2));
    EXPECT_EQ(chars(line, 31, 36), QStringLiteral("  3:07"));
    EXPECT_EQ(chars(line, 37, 46), QStringLiteral("  10/11/24"));
    EXPECT_EQ(chars(line, 47, 52), QStringLiteral("     3"));
    EXPECT_EQ(chars(line, 53, 55), blanks(3));
    // Index 55 is column 56. The result is not padded, so this line ends after the nine characters
    // of "Aprovado ".
    EXPECT_EQ(line.mid(55), QStringLiteral("Aprovado "));

    // A ten-character date (the Brazilian short date) fills its field and follows the
    // duration with no blank; "Reprovado " is exactly ten characters.
    const QString full =
        reportRow(row("12", "  1234", "100.00", "12:45", "23/12/2026", "48", "Reprovado "));
    EXPECT_EQ(full,
              QStringLiteral("    12        1234    100.00   12:4523/12/2026    48   Reprovado "));
    EXPECT_EQ(chars(full, 31, 36), QStringLiteral(" 12:45"));
    EXPECT_EQ(chars(full, 37, 46), QStringLiteral("23/12/2026"));
    EXPECT_EQ(chars(full, 47, 52), QStringLiteral("    48"));
    // 55 characters of columns and ten of result make the longest row, one short of the 66 of the
    // heading line.
    EXPECT_EQ(full.size(), 65);
}

TEST(ReportLines, TheAverageRowCutsTheRatingToTenCharacters) {
    // The rating cell has eleven characters, nine dashes and two blanks, and loses its last blank.
    // "Excelente " has exactly ten and stays whole.
    const QString none =
        reportRow(row("Media", "200.50", " 93.56", "7:56", "--------", "---", "---------  "));
    EXPECT_EQ(none,
              QStringLiteral(" Media      200.50     93.56    7:56  --------   ---   --------- "));
    const QString best =
        reportRow(row("Media", "200.50", " 93.56", "7:56", "--------", "---", "Excelente "));
    EXPECT_EQ(best.mid(55), QStringLiteral("Excelente "));
}

TEST(ReportLines, ARowWrittenFromItsRecordIsTheRowOfItsCells) {
    // Results at the edges of every field: the survey's cell texts joined by the field
    // rule are what the lines written straight from the records must give.
    struct Case {
        int number;
        TResultRec rec;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The numbers and values reach past what the columns hold or sit on rounding and sign edges:
    // 1234567 has seven digits for a field of six, and -0.001 rounds to zero at two decimals. NaN
    // can be among them because the rows are compared as text, where equal spellings match, and
    // not as floats.
    const std::vector<Case> cases{
        {1, surveyResult("ANA", 3, 200, 87.125f, 3, 7, "Aprovado", "10/11/24")},
        {32768, surveyResult("ANA", 48, 1234, 100.0f, 12, 45, "Reprovado", "23/12/2026")},
        {1234567, surveyResult("ANA", -32768, -32768, -0.001f, -5, -3, "", "")},
        {7, surveyResult("ANA", 32767, 32767, 0.005f, 0, 9, "AprovadoXYZW", "1/2/3")},
        {8, surveyResult("ANA", 0, 0, -87.125f, 32767, 10, "ReprovadoX", "12345678901")},
        {9, surveyResult("ANA", 1, 1, 9999999.0f, 1, 0, "Ç", "31.12.26")},
        {10, surveyResult("ANA", 1, 1, 123456789.0f, 1, 0, "Aprovado", "x")},
        {11, surveyResult("ANA", 1, 1, nan, 1, 0, "Aprovado", "x")},
        {12, surveyResult("ANA", 1, 1, -inf, 1, 0, "Aprovado", "x")},
        {13, surveyResult("ANA", 1, 1, 1e-30f, 1, 0, "Aprovado", "x")},
    };
    std::vector<TResultRec> records;
    std::vector<SurveyRow> rows;
    for (const Case& c : cases) {
        // The expected side goes through the survey's cells, so a change to how a cell is written
        // has to be made in the direct path as well, or the two part here.
        EXPECT_EQ(reportRow(c.number, c.rec), reportRow(surveyRow(c.number, c.rec)))
            << "row " << c.number;
        records.push_back(c.rec);
        // The size is read before the push, so the rows are numbered 1 to 10 by position. The
        // cases' own numbers, such as 32768, serve only the comparison above, since buildReport
        // numbers the records itself.
        rows.push_back(surveyRow(int(rows.size()) + 1, c.rec));
    }
    // A whole listing: the result rows numbered from 1, then the average row; a listing
    // cut short by a file error has no last row.
    const SurveyRow average = row("Media", "200.50", " 93.56", "7:56", "--------", "---", "Bom ");
    const QString level = QStringLiteral("Nivel: BASICO");
    const QString date = QStringLiteral("24/12/2026");
    // With std::nullopt the listing ends at its last result, with no blank line in place of the
    // average.
    EXPECT_EQ(buildReport(level, date, records, std::nullopt), buildReport(level, date, rows));
    rows.push_back(average);
    EXPECT_EQ(buildReport(level, date, records, average), buildReport(level, date, rows));
    // An empty cell row is not the same as no last row: it adds one line of 49 blanks after the
    // header.
    EXPECT_EQ(buildReport(level, date, {}, SurveyRow{}),
              buildReport(level, date, std::vector<SurveyRow>{SurveyRow{}}));
}

TEST(ReportFile, EveryLineInWindows1252FollowedByCrLf) {
    const QStringList lines{QStringLiteral("RELATORIO DAS LIÇÕES"), QString(),
                            QStringLiteral("a ")};
    // The literal is split after \xD5 because a hex escape takes every hex digit that follows, and
    // the E of "ES" would be read as part of it. Trailing blanks are kept, and the last line gets
    // its CR LF too.
    EXPECT_EQ(encodeReportFile(lines), QByteArray("RELATORIO DAS LI\xC7\xD5"
                                                  "ES\r\n\r\na \r\n"));
    // No lines give no bytes at all, not a lone line end.
    EXPECT_EQ(encodeReportFile({}), QByteArray());
}

TEST(ReportFile, LinesEndAtCrLfLoneCrOrLoneLfAndStopAtByte26) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // CR LF counts as one end, but LF CR as two, so "a\n\rb" has an empty line in the middle. A
    // line end at the very end opens no further line, and a last line without one is still read.
    // Byte 26 ends the reading wherever it stands: the "b" before it is kept, the "c" after it is
    // not.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}},
        {"\x1a"
         "a",
         {}},
        {"Li\xE7\xE3o\r\n", {QStringLiteral("Lição")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeReportFile(c.bytes), c.lines) << c.bytes.toStdString();
    }
    // Of the 300 characters the first 255 are kept and the other 45 dropped. They must not spill
    // into a line of their own, which would make the list three long.
    const QStringList longLine = decodeReportFile(QByteArray(300, 'x') + "\r\ny");
    ASSERT_EQ(longLine.size(), 2);
    EXPECT_EQ(longLine[0], QString(255, QLatin1Char('x')));
    EXPECT_EQ(longLine[1], QStringLiteral("y"));
}

TEST(ReportFile, SavedAndOpenedGivesTheSameLines) {
    QTemporaryDir dir;
    const QStringList report = buildReport(
        QStringLiteral("Nivel: AVANÇADO"), QStringLiteral("5/6/24"),
        {row("1", "   200", "87.13", "3:07", "10/11/24", "3", "Aprovado "), SurveyRow{}});
    const QString path = dir.filePath(QStringLiteral("relatorio")); // no extension is added
    saveReportFile(path, report);
    // The bytes are compared as well as the lines, because opening accepts several kinds of line
    // end and would not show a save that wrote the wrong one.
    EXPECT_EQ(fileBytes(path), encodeReportFile(report));
    EXPECT_EQ(openReportFile(path), report);

    // Overwriting a longer file leaves nothing of it.
    saveReportFile(path, {QStringLiteral("x")});
    EXPECT_EQ(fileBytes(path), QByteArray("x\r\n"));

    const QString lfOnly = dir.filePath(QStringLiteral("lf.rpt"));
    // Each CR LF shrinks to a lone LF, as after a transfer that converts line ends, and the lines
    // read must not change.
    writeBytes(lfOnly, encodeReportFile(report).replace("\r\n", "\n"));
    EXPECT_EQ(openReportFile(lfOnly), report);
}

// Reports saved while the date field was eleven wide (a 67-character header, a blank
// before a ten-character date, 50 blanks for an empty listing) open with their lines as
// saved, and are saved again byte for byte.
TEST(ReportFile, AReportSavedWithTheWiderDateFieldOpensAsSaved) {
    QTemporaryDir dir;
    // Nine header lines, one result and the blank row of an empty listing. The blank row has 50
    // characters where the present layout gives 49, as its date field is one wider.
    const QByteArray old =
        "Dacilo 2.0 \r\n\r\n      RELATORIO DAS LI\xC7\xD5"
        "ES\r\n\r\n\r\nNivel: BASICO\r\nData : 23/12/2026\r\n\r\n"
        "   No.  Velocidade  Precis\xE3o  Dura\xE7\xE3o  Data      Li\xE7\xE3o  Resultado  \r\n"
        "    12        1234    100.00   12:45 23/12/2026    48   Reprovado \r\n" +
        QByteArray(50, ' ') + "\r\n";
    const QString path = dir.filePath(QStringLiteral("novembro.rpt"));
    writeBytes(path, old);
    const QStringList lines = openReportFile(path);
    ASSERT_EQ(lines.size(), 11);
    // Opening must not fit old lines to the present columns: this heading keeps its 67 characters,
    // although reportHeader now gives 66.
    EXPECT_EQ(lines[8].size(), 67);
    EXPECT_EQ(lines[9],
              QStringLiteral("    12        1234    100.00   12:45 23/12/2026    48   Reprovado "));
    EXPECT_EQ(lines[10], blanks(50));
    const QString again = dir.filePath(QStringLiteral("copia.rpt"));
    saveReportFile(again, lines);
    EXPECT_EQ(fileBytes(again), old);
}

TEST(ReportFile, FailuresCarryTheFileErrorMessage) {
    QTemporaryDir dir;
    // Turns the outcome of a call into text that can be compared. A call that throws nothing gives
    // "no error", so a failure that does not come shows up as a mismatch.
    const auto messageOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const IoError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    // The folder "none" does not exist, so neither saving nor opening can reach the file.
    const QString missingDir = dir.filePath(QStringLiteral("none/r.rpt"));
    EXPECT_EQ(messageOf([&] { saveReportFile(missingDir, {QStringLiteral("a")}); }),
              QStringLiteral("File not found"));
    EXPECT_EQ(messageOf([&] { openReportFile(missingDir); }), QStringLiteral("File not found"));
    // The path is the folder itself, which exists but cannot be read or written as a report.
    EXPECT_EQ(messageOf([&] { saveReportFile(dir.path(), {QStringLiteral("a")}); }),
              QStringLiteral("File access denied"));
    EXPECT_EQ(messageOf([&] { openReportFile(dir.path()); }), QStringLiteral("File access denied"));

    // A save that fails part-way keeps the report saved before, whole, and leaves no
    // other file behind. A file size limit makes the disk full after 16 bytes.
    const QString saved = dir.filePath(QStringLiteral("saved.rpt"));
    saveReportFile(saved, {QStringLiteral("old report")});
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead, and that error can be tested.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges. The old report takes 12 bytes and fits in 16, while the new one needs 26
    // and cannot be written whole.
    limited.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString failure =
        messageOf([&] { saveReportFile(saved, {QStringLiteral("a much longer new report")}); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(failure, QStringLiteral("Disk full"));
    EXPECT_EQ(fileBytes(saved), QByteArray("old report\r\n"));
    // The pattern also matches names that merely start with "saved", so a half-written file named
    // after the report would be found.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("saved*")}, QDir::Files),
              QStringList{QStringLiteral("saved.rpt")});

    // A read-only report is not written over behind the user's back.
    if (::geteuid() != 0) {
        // Root is not held back by permission bits, so this runs for other users only. The folder
        // stays writable and would allow the file to be replaced by a rename, so the refusal has
        // to come from the report's own permissions.
        QFile::setPermissions(saved, QFile::ReadOwner);
        EXPECT_EQ(messageOf([&] { saveReportFile(saved, {QStringLiteral("x")}); }),
                  QStringLiteral("File access denied"));
        EXPECT_EQ(fileBytes(saved), QByteArray("old report\r\n"));
    }
}

TEST(ReportFile, AFolderThatTakesNoNewFileKeepsTheOldReportWhole) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.rpt"));
    saveReportFile(saved, {QStringLiteral("old report")});
    // No new file can be made beside the old report, so it is written over in place;
    // each way that write can fail leaves the old report as it was.
    for (const Fault fault : {Fault::NoSpace, Fault::IoFailure, Fault::ShortWrite}) {
        SCOPED_TRACE(faultName(fault));
        FaultPlan plan;
        // Refusing this name stands in for a folder without write permission, and works for root
        // too.
        plan.failOnFile(sys::Call::Open, QStringLiteral(".novo0"), EACCES);
        // Calls are counted from 1 and the refused open is the first of them. An added or removed
        // system call in the save moves the fault to another step, and this number must follow.
        plan.failAt(3, fault); // the open of .novo0, the open of the report, its write
        try {
            saveReportFile(saved, {QStringLiteral("a much longer new report")});
            ADD_FAILURE() << "the save did not fail";
        } catch (const IoError&) {
        }
        // A short write may already have put new bytes over the old ones, so the save has to bring
        // the old contents back and not just report the error.
        EXPECT_EQ(fileBytes(saved), QByteArray("old report\r\n"));
    }
    {
        FaultPlan plan;
        // Only the new file is refused this time, so the write in place goes through.
        plan.failOnFile(sys::Call::Open, QStringLiteral(".novo0"), EACCES);
        saveReportFile(saved, {QStringLiteral("new")});
    }
    // Five bytes replace twelve; without cutting the file to its new length, the end of the old
    // report would remain.
    EXPECT_EQ(fileBytes(saved), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.rpt")});
}

TEST(ReportFile, APipeOrADeviceIsRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.rpt"));
    // Opening a pipe normally waits until another process opens its other end. Nobody does so
    // here, so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto messageOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DaciloError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(messageOf([&] { openReportFile(pipe); }), notARegularFileMessage());
    EXPECT_EQ(messageOf([&] { saveReportFile(pipe, {QStringLiteral("a")}); }),
              notARegularFileMessage());
    // The save must leave the pipe in place: one that renamed a new file over it would have turned
    // it into a regular file.
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    // /dev/zero never comes to an end, so reading it to the last byte would not finish.
    EXPECT_EQ(messageOf([] { openReportFile(QStringLiteral("/dev/zero")); }),
              notARegularFileMessage());
}

TEST(ReportFile, TheProgramsOwnFilesAreKnownInTheirFolderOnly) {
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    const QString students = data.filePath(QString::fromLatin1(StudentsFileName));
    // The file must exist so that the link below has a target. Most other paths in the table are
    // never created, so they are judged by name and folder alone.
    writeBytes(students, QByteArray(71, '\0'));
    const QString link = elsewhere.filePath(QStringLiteral("alunos.rpt"));
    ASSERT_TRUE(QFile::link(students, link));
    // A path is the program's own when both name and folder fit: the students file's name in
    // another folder is not. Number 4 is taken and number 5 is not, so the numbered names are a
    // fixed set and not a pattern open to any number.
    const struct {
        QString path;
        bool ours;
    } cases[] = {
        {students, true},
        {data.filePath(QStringLiteral("DAC004.DBX")), true},
        {data.filePath(QStringLiteral("AJUDA.hlp")), true},
        {data.filePath(QStringLiteral("dac001.bak")), true}, // the lessons' backup
        {data.filePath(QStringLiteral("dacilo2.lck")), true},
        {data.filePath(QStringLiteral("DACTECLAS.DBX")), true},
        {data.filePath(QStringLiteral("dac005.dbx")), false},
        {data.filePath(QStringLiteral("relatorio.rpt")), false},
        {elsewhere.filePath(QString::fromLatin1(StudentsFileName)), false},
        {link, true}, // a link elsewhere that leads to the students file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isProgramFile(c.path, data.path()), c.ours) << c.path.toStdString();
    }
}

// Under the Brazilian locale the C library and Qt both write "," for decimals and the
// short date has ten characters; the survey and its report keep "." and their columns.
TEST(ReportLines, UnderTheBrazilianLocaleDecimalsKeepThePointAndTheColumns) {
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale is changed.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "the set-up generates pt_BR";
    // A default-constructed QLocale takes the default of the moment, so it must be made before
    // setDefault.
    const QLocale savedDefault;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    const QString date =
        dateText(QDate(2026, 12, 23), QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(date, QStringLiteral("23/12/2026"));
    SurveyListing listing(QStringLiteral("ANA"), 1, 10);
    // add() returns the row for this result and also counts the result towards the average row
    // asked for below. The bytes of toLatin1() live until the end of the whole statement, long
    // enough for surveyResult to read them.
    const SurveyRow first = listing.add(
        surveyResult("ANA", 1, 175, 87.125f, 0, 18, "Aprovado", date.toLatin1().constData()));
    listing.add(surveyResult("ANA", 2, 175, 91.5f, 1, 2, "Aprovado", "1/2/26"));
    const QString line = reportRow(first);
    const QString average = reportRow(listing.averageRow());

    // Both locales go back before the first check, so tests that run later in this process do not
    // inherit them. The texts compared below were made while the Brazilian locale was set.
    QLocale::setDefault(savedDefault);
    std::setlocale(LC_ALL, saved.c_str());

    // 87.125 is held exactly by a float and lies halfway between two hundredths; it must go up to
    // 87.13, where rounding halves to even would give 87.12.
    EXPECT_EQ(first[2], QStringLiteral("87.13"));
    EXPECT_EQ(line,
              QStringLiteral("     1         175     87.13    0:1823/12/2026     1   Aprovado "));
    // The precision is (87.125 + 91.5) / 2 = 89.3125, written 89.31. The durations are averaged in
    // seconds: 18 and 62 give 40, written 0:40.
    EXPECT_EQ(average,
              QStringLiteral(" Media      175.00     89.31    0:40  --------   ---   Excelente "));
}
