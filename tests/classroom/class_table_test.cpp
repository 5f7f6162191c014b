// SPDX-License-Identifier: GPL-3.0-or-later
// The class view: one row per student with his figures, as a file and in a window that
// sorts and prints.
#include "app/main_window.h"
#include "classroom/class_table.h"
#include "classroom/class_window.h"
#include "cli/class_lab_commands.h"
#include "data/record_file.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "support/records.h"
#include "toolkit/text_printer.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

namespace {

// Checks the class table as the rows that readClassTable builds from the students and results
// files, as the CSV written by --turma, and as the sortable, printable ClassWindow. The ClassTable
// fixture writes both files before each of its tests, using result to make one record, with lesson
// and speed narrowed to 16 bits. The tests then expect the same figures in rows, CSV, window and
// printed lines. LIVRE has a student record and a result but must get no row. The menu entry and
// the count text are tested without the fixture.
TResultRec result(const char* name, int lesson, int speed, float accuracy, const char* verdict,
                  const char* date) {
    TResultRec r;
    r.StudentName = QString::fromLatin1(name);
    r.Lesson = std::int16_t(lesson);
    r.Speed = std::int16_t(speed);
    r.Precision = accuracy;
    r.Verdict = QString::fromLatin1(verdict);
    r.Date = QString::fromLatin1(date);
    return r;
}

// A new object, and so a new folder, is made for each test: the window test can overwrite the
// results without touching the other.
class ClassTable : public ::testing::Test {
protected:
    TempDataDir dir;
    void SetUp() override {
        auto ana = studentRecord(1, "ANA", "", 4, 0);
        auto beto = studentRecord(2, "BETO", "", 1, 0);
        auto carla = studentRecord(3, "CARLA", "", 2, 1);
        // BETO's level is left as studentRecord gives it; the CSV expects INICIANTE for him too.
        ana.LevelName = QStringLiteral("INICIANTE");
        carla.LevelName = QStringLiteral("BÁSICO");
        writeRecords(
            dir.path(), StudentsFileName,
            std::vector<TStudentRec>{studentRecord(0, "LIVRE", "", 1, 0), ana, beto, carla});
        // ANA: seven results, of which the last five count for her means; lesson 1 passed
        // twice counts once.
        writeRecords(dir.path(), ResultsFileName,
                     std::vector<TResultRec>{
                         result("ANA", 1, 10, 10, "Reprovado", "1/3/26"),
                         result("ANA", 1, 20, 20, "Aprovado", "1/4/26"),
                         result("CARLA", 1, 200, 99.5f, "Aprovado", "1/4/26"),
                         result("ANA", 1, 100, 90, "Aprovado", "1/5/26"),
                         result("ANA", 2, 110, 91, "Reprovado", "1/6/26"),
                         result("ANA", 2, 120, 92, "Aprovado", "1/7/26"),
                         result("LIVRE", 1, 300, 100, "Aprovado", "1/7/26"),
                         result("ANA", 3, 130, 93, "Aprovado", "1/8/26"),
                         result("ANA", 3, 140, 94, "Reprovado", "1/9/26"),
                     });
    }
};

} // namespace

TEST_F(ClassTable, OneRowPerStudentWithHisLastResultsAndAsCsv) {
    const auto rows = readClassTable(dir.path());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("ANA"));
    EXPECT_EQ(rows[0].level, QStringLiteral("INICIANTE"));
    EXPECT_EQ(rows[0].highestLesson, 4);
    EXPECT_EQ(rows[0].lessonsPassed, 3);
    EXPECT_EQ(rows[0].results, 7);
    // The last five speeds, 100 to 140 in tens, have the mean 120; with the first two, 10 and 20,
    // it would be 90. The accuracies 90 to 94 give 92 in the same way, while the count of results
    // still covers all seven.
    EXPECT_DOUBLE_EQ(*rows[0].meanSpeed, 120.0);
    EXPECT_DOUBLE_EQ(*rows[0].meanAccuracy, 92.0);
    EXPECT_EQ(rows[0].lastDate, QStringLiteral("1/9/26"));
    // A student without results has no figures.
    EXPECT_EQ(rows[1].name, QStringLiteral("BETO"));
    EXPECT_EQ(rows[1].results, 0);
    // An empty optional rather than 0, so that having no results cannot be taken for a mean of 0.
    EXPECT_FALSE(rows[1].meanSpeed.has_value());
    EXPECT_EQ(rows[1].lastDate, QString());

    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const QString csv = dir.file(QStringLiteral("turma.csv"));
    ASSERT_EQ(runClassLabCommand({QStringLiteral("--turma"), csv}, dir.path(), out, err), 0);
    EXPECT_EQ(outText, QStringLiteral("Turma: 3 alunos, em %1.\n").arg(csv));
    // Compared as bytes: UTF-8, CRLF line ends and a decimal point, since the comma parts the
    // fields; the window shows the same mean as 120,0. BETO's line ends in three empty fields, his
    // two means and the date.
    EXPECT_EQ(fileBytes(csv),
              QStringLiteral("Nome,Nível,Lição mais alta,Lições aprovadas,Resultados,"
                             "Velocidade média,Precisão média,Último resultado\r\n"
                             "ANA,INICIANTE,4,3,7,120.0,92.0,1/9/26\r\n"
                             "BETO,INICIANTE,1,0,0,,,\r\n"
                             "CARLA,BÁSICO,2,1,1,200.0,99.5,1/4/26\r\n")
                  .toUtf8());

    // The program's own files are never its target, and nothing is written.
    const QByteArray students = fileBytes(dir.file(QString::fromLatin1(StudentsFileName)));
    EXPECT_EQ(runClassLabCommand(
                  {QStringLiteral("--turma"), dir.file(QString::fromLatin1(StudentsFileName))},
                  dir.path(), out, err),
              1);
    EXPECT_EQ(fileBytes(dir.file(QString::fromLatin1(StudentsFileName))), students);
    EXPECT_EQ(runClassLabCommand({QStringLiteral("--turma")}, dir.path(), out, err), 2);
}

TEST_F(ClassTable, TheWindowSortsByAnyColumnAndPrintsAsSorted) {
    ClassWindow w(dir.path());
    QTableWidget* const tabela = control<QTableWidget>(&w, "tabela");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Turma"));
    ASSERT_EQ(tabela->rowCount(), 3);
    EXPECT_EQ(control<QLabel>(&w, "estado")->text(), QStringLiteral("3 alunos"));
    // Reads a column from top to bottom as now sorted. The window's columns differ from the CSV's:
    // counted from 0, mean speed and last date are 4 and 6 here, but 5 and 7 in the CSV.
    const auto column = [&](int c) {
        QStringList texts;
        for (int r = 0; r < tabela->rowCount(); ++r) {
            texts << tabela->item(r, c)->text();
        }
        return texts;
    };
    EXPECT_EQ(column(4), (QStringList{"120,0", "", "200,0"}));

    // A click on a heading sorts by it, as numbers (200 after 120), and again reverses.
    const auto clickHeading = [&](int c) {
        QHeaderView* header = tabela->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    };
    clickHeading(4);
    const QStringList first = column(0);
    clickHeading(4);
    const QStringList second = column(0);
    // Which direction the first click gives is left open; the second must be its reverse. BETO,
    // who has no mean, ranks below the numbers.
    EXPECT_TRUE((first == QStringList{"BETO", "ANA", "CARLA"} &&
                 second == QStringList{"CARLA", "ANA", "BETO"}) ||
                (second == QStringList{"BETO", "ANA", "CARLA"} &&
                 first == QStringList{"CARLA", "ANA", "BETO"}))
        << first.join(',').toStdString() << " / " << second.join(',').toStdString();
    // The last result's column goes by time, not by the text of the date.
    tabela->sortByColumn(6, Qt::DescendingOrder);
    EXPECT_EQ(column(0), (QStringList{"ANA", "CARLA", "BETO"}));

    // Printed in the order shown.
    const QString pdf = dir.file(QStringLiteral("turma.pdf"));
    // The route has to be in place when the click starts the job, and is cleared at once so that
    // later jobs are not caught by it. lastJob still holds the record after that.
    TextPrinter::routeJobsToPdf(pdf);
    control<QPushButton>(&w, "imprimir")->click();
    TextPrinter::clearJobRoute();
    const PrintJobRecord& job = TextPrinter::lastJob();
    EXPECT_TRUE(job.ended);
    QStringList printed;
    for (const PrintedLine& line : job.lines) {
        printed << line.text;
    }
    // Three lines come before the rows, so the students are at 3, 4 and 5 and at least six lines
    // are needed.
    ASSERT_GE(printed.size(), 6);
    EXPECT_TRUE(printed[3].startsWith(QStringLiteral("ANA "))) << printed[3].toStdString();
    EXPECT_TRUE(printed[3].contains(QStringLiteral("120,0"))) << printed[3].toStdString();
    EXPECT_TRUE(printed[4].startsWith(QStringLiteral("CARLA "))) << printed[4].toStdString();
    EXPECT_TRUE(printed[5].startsWith(QStringLiteral("BETO "))) << printed[5].toStdString();

    // Atualizar reads the folder again.
    writeRecords(dir.path(), ResultsFileName,
                 std::vector<TResultRec>{result("BETO", 1, 50, 80, "Aprovado", "2/1/26")});
    // BETO's 50 is now the only result, but the rows stay at three because they come from the
    // students file. The cell is sought by its text, as sorting may have moved his row.
    control<QPushButton>(&w, "atualizar")->click();
    EXPECT_EQ(tabela->rowCount(), 3);
    EXPECT_EQ(tabela->findItems(QStringLiteral("50,0"), Qt::MatchExactly).size(), 1);
}

TEST(ClassView, OpensFromTheToolsMenuOfTheMainWindow) {
    TempDataDir dir;
    writeRecords(dir.path(), StudentsFileName,
                 std::vector<TStudentRec>{studentRecord(0, "LIVRE", "", 1, 0),
                                          studentRecord(1, "ANA", "", 3, 0)});
    TForm1 main(TForm1::StartOptions{false});
    EXPECT_EQ(control<QAction>(&main, "Turma")->text(), QStringLiteral("Turma"));
    QStringList names;
    // Names are gathered while the window is open; fechar then closes it and lets trigger return.
    onNextDialog<ClassWindow>([&](ClassWindow* w) {
        const QTableWidget* const tabela = control<QTableWidget>(w, "tabela");
        for (int r = 0; r < tabela->rowCount(); ++r) {
            names << tabela->item(r, 0)->text();
        }
        control<QPushButton>(w, "fechar")->click();
    });
    control<QAction>(&main, "Turma")->trigger();
    EXPECT_EQ(names, QStringList{QStringLiteral("ANA")});
}

// The count under the table and after the command reads as Portuguese: one "aluno".
TEST(ClassTableCount, OneStudentIsSingular) {
    // 0 takes the plural, and 31 shows that the whole number decides, not its last digit.
    const std::pair<qsizetype, const char*> cases[] = {
        {0, "0 alunos"}, {1, "1 aluno"}, {2, "2 alunos"}, {31, "31 alunos"}};
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(studentCountText(count), QString::fromUtf8(text)) << count;
    }
}
