// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "data/date_text.h"
#include "progress/charts_window.h"
#include "progress/report_window.h"
#include "progress/survey_window.h"
#include "support/child_text.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/column_width.h"
#include "toolkit/spin_edit.h"
#include "toolkit/text_printer.h"
#include "toolkit/text_view.h"

#include "survey_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

// Lets a test start a listing by calling the form's BitBtn1Click directly.
// RangeRuleRunsAtEveryTypedDigit depends on this: it lists while an edit still holds the focus and
// its typed text has been neither entered nor left.
template <> struct testing_support::WindowAccess<TForm6> {
    static void BitBtn1Click(TForm6& w) { w.BitBtn1Click(); }
};
using Survey6 = testing_support::WindowAccess<TForm6>;

namespace {

// Wraps surveyResult with a default date, so a test names a date only when the date is what it
// checks. Expected rows elsewhere in these tests therefore read "10/11/24".
TResultRec result(const char* name, std::int16_t lesson, std::int16_t speed, float precision,
                  std::int16_t minutes, std::int16_t seconds, const char* verdict,
                  const char* date = "10/11/24") {
    return surveyResult(name, lesson, speed, precision, minutes, seconds, verdict, date);
}

// A survey over dir as the main window opens it for ANA at lesson 5.
struct Survey {
    // The level "BASICO" comes back as "Nivel: BASICO" in the report. Lesson 5 is the upper end of
    // the range until a test changes SE1, which is why a result of lesson 6 stays out of a listing
    // made with this fixture.
    explicit Survey(const QString& dir)
        : w(dir, QStringLiteral("ANA"), QStringLiteral("BASICO"), 5) {}
    // Reads one whole grid row as text. Cells takes the column first and the row second, and row 0
    // holds the titles, so the first result is row(1).
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < 7; ++c) {
            cells << w.Cells(c, r);
        }
        return cells;
    }
    // Must stay the first member: members are built in the order they are declared, and each
    // pointer below is looked up inside this window. The pointers are valid only while the window
    // lives.
    TForm6 w;
    QPushButton* const listar = control<QPushButton>(&w, "BitBtn1");
    QPushButton* const relatorio = control<QPushButton>(&w, "BitBtn3");
    QPushButton* const graficos = control<QPushButton>(&w, "BitBtn2");
    QProgressBar* const g1 = control<QProgressBar>(&w, "G1");
    SpinEdit* const se = control<SpinEdit>(&w, "SE");
    SpinEdit* const se1 = control<SpinEdit>(&w, "SE1");
    QLabel* const total = control<QLabel>(&w, "L_Total");
    SurveyGrid* const grid1 = control<SurveyGrid>(&w, "Grid1");
};

// What row() gives for the blank row that stands in for a listing with no results.
const QStringList emptyRow(7, QString());

} // namespace

TEST(SurveyWindow, OpensWithTheTitleRowAndOneEmptyRow) {
    TForm6 w;
    QProgressBar* const g1 = control<QProgressBar>(&w, "G1");
    QLabel* const l1 = control<QLabel>(&w, "l1");
    SpinEdit* const se = control<SpinEdit>(&w, "SE");
    QLabel* const label1 = control<QLabel>(&w, "Label1");
    SpinEdit* const se1 = control<SpinEdit>(&w, "SE1");
    SurveyGrid* const grid1 = control<SurveyGrid>(&w, "Grid1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pesquisa"));
    struct Button {
        QPushButton* button;
        const char* caption;
    };
    for (const Button& b : {Button{control<QPushButton>(&w, "BitBtn1"), "Listar"},
                            Button{control<QPushButton>(&w, "BitBtn3"), "Relatorio"},
                            Button{control<QPushButton>(&w, "BitBtn2"), "&Graficos"},
                            Button{control<QPushButton>(&w, "BitBtn4"), "&Sair"}}) {
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        // The accessible name is the caption without its mnemonic mark: "&Graficos" must be
        // announced as "Graficos".
        EXPECT_EQ(b.button->accessibleName(), b.button->text().remove(QLatin1Char('&')));
        EXPECT_EQ(b.button->parentWidget(), control<QFrame>(&w, "Header1"));
    }
    EXPECT_EQ(l1->text(), QStringLiteral("Listar da Lição"));
    EXPECT_EQ(label1->text(), QStringLiteral("até"));
    EXPECT_EQ(se->accessibleName(), l1->text());
    EXPECT_EQ(se1->accessibleName(), label1->text());
    // Blank before the first listing, which is a different state from a listing that found
    // nothing: that one reads "Lições encontradas: 0".
    EXPECT_TRUE(control<QLabel>(&w, "L_Total")->text().isEmpty());
    EXPECT_TRUE(g1->isHidden());
    EXPECT_EQ(g1->minimum(), 0);
    EXPECT_EQ(g1->maximum(), 100);
    EXPECT_EQ(se->MinValue(), 1);
    EXPECT_EQ(se1->MinValue(), 1);

    ASSERT_EQ(grid1->columnCount(), 7);
    const int widths[] = {64, 64, 76, 54, 55, 36, 77};
    for (int c = 0; c < 7; ++c) {
        if (c == 4) {
            // The date column is widened where the user's date format needs it.
            EXPECT_GE(grid1->columnWidth(c), widths[c]);
            // Strictly less: the widest date must leave at least one pixel of the column free,
            // measured in the grid's own font.
            EXPECT_LT(QFontMetrics(grid1->font()).horizontalAdvance(widestDateText()),
                      grid1->columnWidth(c));
        } else {
            EXPECT_EQ(grid1->columnWidth(c), widths[c]);
        }
    }
    const QStringList titles{QStringLiteral("No."),         QStringLiteral("Velocidade"),
                             QStringLiteral("Precisão(%)"), QStringLiteral("Duração"),
                             QStringLiteral(" Data    "),   QStringLiteral("Licao"),
                             QStringLiteral("Resultado   ")};
    // The titles are read through Cells as row 0. The blanks inside " Data    " and "Resultado   "
    // are part of the titles and are compared too.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(w.Cells(c, 0), titles[c]);
    }
    // The row count includes the titles: one title row and one blank row make 2.
    EXPECT_EQ(w.GridRowCount(), 2);
    // The model does not count the titles, so its row 0 is row 1 of Cells. Column 1, the speed, is
    // aligned to the right.
    EXPECT_EQ(grid1->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(grid1->font().pixelSize(), 13);
    EXPECT_TRUE(grid1->font().bold());
}

TEST(SurveyWindow, RangeRuleKeepsOneUpToSeUpToSe1) {
    TForm6 w;
    SpinEdit* const se = control<SpinEdit>(&w, "SE");
    SpinEdit* const se1 = control<SpinEdit>(&w, "SE1");
    // The maximum has to be raised before the value, because a spin box clamps a new value to the
    // limits it has at that moment. SE1 also goes up before SE, since SE cannot pass SE1.
    se1->setMaxValue(5);
    se1->setValue(5);
    se->setValue(4);
    se1->setValue(3); // SE follows SE1 down
    EXPECT_EQ(se->value(), 3);
    EXPECT_EQ(se1->value(), 3);
    se->setValue(9); // SE is bounded above by SE1 alone
    EXPECT_EQ(se->value(), 3);
    se1->setValue(9); // never above its maximum
    EXPECT_EQ(se1->value(), 5);
    // The link between the edits works downwards only: SE1 going from 3 back up to 5 leaves SE at
    // 3.
    EXPECT_EQ(se->value(), 3);

    // At lesson 1 both stay at 1 whatever is typed.
    TForm6 first;
    SpinEdit* const firstSe = control<SpinEdit>(&first, "SE");
    SpinEdit* const firstSe1 = control<SpinEdit>(&first, "SE1");
    firstSe1->setMaxValue(1);
    firstSe1->setValue(1);
    // Both values are checked after typing into either edit, because a change in one can move the
    // other.
    for (QSpinBox* spin : {firstSe, firstSe1}) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("7"));
        QTest::keyClick(spin, Qt::Key_Return);
        EXPECT_EQ(firstSe->value(), 1);
        EXPECT_EQ(firstSe1->value(), 1);
    }

    // A text that is not a whole number counts as the minimum, also once the user has
    // left the edit or pressed Enter: it does not fall back to its last value.
    se->findChild<QLineEdit*>()->setText(QString());
    // No key has been pressed and the edit has not been left at this point, so the blank text by
    // itself must already count as 1.
    EXPECT_EQ(TForm6::SpinValue(se), 1);
    w.show();
    // The steps below depend on real focus changes. In a window that is not active, setFocus does
    // not give the edit the focus, and leaving it would then raise no focus event.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    se->setFocus();
    se->selectAll();
    QTest::keyClick(se, Qt::Key_Backspace);
    QTest::keyClick(se, Qt::Key_Return);
    EXPECT_EQ(se->value(), 1);
    se1->setFocus();
    se1->selectAll();
    QTest::keyClick(se1, Qt::Key_Backspace);
    // The second way to end an edit: SE was ended with Enter above, SE1 is ended by the focus
    // moving to a button. Both must turn the blank text into 1.
    control<QPushButton>(&w, "BitBtn4")->setFocus(); // leaving the edit
    EXPECT_EQ(se1->value(), 1);
    EXPECT_EQ(se1->text(), QStringLiteral("1"));
}

TEST(SurveyWindow, RangeRuleRunsAtEveryTypedDigit) {
    // The student is at lesson 12; each case starts from the range 3..12, selects the
    // whole text of one edit and types over it without leaving the edit. Every digit
    // counts as it comes: the "2" of "20" pulls "Listar da Lição" down to 2.
    struct Case {
        bool intoLast; // "até" rather than "Listar da Lição"
        const char* typed;
        int first, last;
    };
    // Two cases traced. Typing "15" into "até": the "1" pulls the first lesson from 3 down to 1,
    // then 15 is held at 12, giving 1..12. Typing "15" into "Listar da Lição": the "1" sets the
    // first lesson to 1, then 15 is held at the last lesson, giving 12..12.
    const Case cases[] = {
        {true, "20", 2, 12}, {true, "15", 1, 12},   {true, "0", 1, 1},
        {false, "0", 1, 12}, {true, "", 1, 1},      {true, "7", 3, 7},
        {false, "9", 9, 12}, {false, "15", 12, 12}, {true, "-3", 1, 1},
    };
    for (const Case& c : cases) {
        TempDataDir dir;
        std::vector<TResultRec> results;
        // One result for each lesson from 1 to 12, so the number of listed rows shows exactly how
        // wide the range was.
        for (std::int16_t lesson = 1; lesson <= 12; ++lesson) {
            results.push_back(result("ANA", lesson, 100, 90, 1, 0, "Aprovado"));
        }
        writeRecords(dir.path(), ResultsFileName, results);
        TForm6 w(dir.path(), QStringLiteral("ANA"), QString(), 12);
        SpinEdit* const se = control<SpinEdit>(&w, "SE");
        SpinEdit* const se1 = control<SpinEdit>(&w, "SE1");
        // The window opens with the range 1..12. This makes it 3..12, so a case can show the first
        // lesson being pulled down as well as left alone.
        se->setValue(3);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        SpinEdit* edit = c.intoLast ? se1 : se;
        edit->setFocus();
        edit->selectAll();
        // For the blank case keyClicks would send nothing and the selected text would stay, so
        // Backspace removes it.
        if (*c.typed == 0) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(TForm6::SpinValue(se), c.first) << c.typed;
        EXPECT_EQ(TForm6::SpinValue(se1), c.last) << c.typed;
        // A listing started from here, the edit still holding the focus, uses that range.
        Survey6::BitBtn1Click(w);
        // One row for each lesson in the range, plus the titles and the average. For "7" typed
        // into "até" that is 7 - 3 + 1 + 2 = 7 rows.
        EXPECT_EQ(w.GridRowCount(), c.last - c.first + 1 + 2) << c.typed;
        // Column 5 holds the lesson, so the first listed row must show the lower end of the range.
        // The row count alone would not tell 2..7 from 3..8.
        EXPECT_EQ(w.Cells(5, 1), QString::number(c.first)) << c.typed;
    }
}

TEST(SurveyWindow, ListsResultsThenAnEmptyListingLeavesNoOldRow) {
    TempDataDir dir;
    // Two of the four results must be left out: BRUNO's, because it belongs to another student,
    // and the one of lesson 6, because the range ends at 5.
    writeRecords(dir.path(), ResultsFileName,
                 std::vector<TResultRec>{result("ANA", 2, 200, 87.125f, 3, 7, "Aprovado"),
                                         result("BRUNO", 2, 999, 10, 0, 1, "Aprovado"),
                                         result("ANA", 3, 201, 90, 12, 45, "Reprovado"),
                                         result("ANA", 6, 50, 50, 0, 5, "Aprovado")});
    Survey s(dir.path());
    s.se->setValue(2);
    s.listar->click();
    ASSERT_EQ(s.w.GridRowCount(), 4);
    // The speed is padded on the left to six characters, 87.125 is rounded to 87.13, and the
    // seconds keep their leading zero, so 3 min 7 s reads "3:07".
    EXPECT_EQ(s.row(1),
              (QStringList{"1", "   200", "87.13", "3:07", "10/11/24", "2", "Aprovado "}));
    EXPECT_EQ(s.row(2),
              (QStringList{"2", "   201", "90.00", "12:45", "10/11/24", "3", "Reprovado "}));
    // Averages of the two rows above: speed (200 + 201) / 2 = 200.50, accuracy (87.125 + 90) / 2 =
    // 88.5625, shown as 88.56, and duration (187 s + 765 s) / 2 = 476 s = 7:56. Date and lesson
    // have no average and show dashes.
    EXPECT_EQ(s.row(3),
              (QStringList{"Media", "200.50", " 88.56", "7:56", "--------", "---", "Regular "}));
    EXPECT_EQ(s.total->text(), QStringLiteral("Lições encontradas: 2"));
    EXPECT_EQ(s.total->accessibleName(), s.total->text());
    EXPECT_TRUE(s.g1->isHidden());
    // The gauge is hidden after the listing but keeps its final value, which shows that it ran to
    // the end.
    EXPECT_EQ(s.g1->value(), 100);

    // Lesson 4 alone: nothing found, the grid goes back to one empty row.
    s.se1->setValue(4);
    s.se->setValue(4);
    s.listar->click();
    // With nothing found there is no "Media" row either. Titles and one blank row remain, as when
    // the window opened.
    EXPECT_EQ(s.w.GridRowCount(), 2);
    EXPECT_EQ(s.row(1), emptyRow);
    EXPECT_EQ(s.total->text(), QStringLiteral("Lições encontradas: 0"));
}

TEST(SurveyWindow, AnEmptyFileShowsZeroAndLeavesTheGaugeStill) {
    TempDataDir dir;
    // No records are written first, so the listing runs over a results file that exists but holds
    // none. A file that does not exist brings up a message box instead, as the next test shows.
    Survey s(dir.path());
    s.listar->click();
    EXPECT_EQ(s.w.GridRowCount(), 2);
    EXPECT_EQ(s.row(1), emptyRow);
    EXPECT_EQ(s.total->text(), QStringLiteral("Lições encontradas: 0"));
    EXPECT_TRUE(s.g1->isHidden());
    // The gauge remains at 0 here, whereas a listing over a file with records leaves it at 100.
    EXPECT_EQ(s.g1->value(), 0);
}

TEST(SurveyWindow, AMissingResultsFileShowsTheStopBoxAndChangesNothing) {
    TempDataDir dir;
    writeRecords(dir.path(), ResultsFileName,
                 std::vector<TResultRec>{result("ANA", 1, 100, 90, 1, 0, "Aprovado")});
    Survey s(dir.path());
    s.listar->click();
    // Titles, one result and the average. This listing is the state that the failed one below must
    // not disturb.
    ASSERT_EQ(s.w.GridRowCount(), 3);
    const QStringList listed = s.row(1);

    ASSERT_TRUE(QFile::remove(dir.file(QString::fromLatin1(ResultsFileName))));
    SeenBox box;
    // The answer has to be arranged before the click: the box is modal, so click() does not return
    // until the box has been closed.
    answerNextBox(QStringLiteral("OK"), &box);
    s.listar->click();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(box.text, QStringLiteral("File not found."));
    // A failed listing leaves the earlier one whole: rows, contents and count. Code that empties
    // the grid before it knows the file can be opened would break this.
    EXPECT_EQ(s.w.GridRowCount(), 3);
    EXPECT_EQ(s.row(1), listed);
    EXPECT_EQ(s.total->text(), QStringLiteral("Lições encontradas: 1"));
    EXPECT_TRUE(s.g1->isHidden());
}

TEST(SurveyWindow, ReportOfTheGridAsItStands) {
    TempDataDir dir;
    writeRecords(dir.path(), ResultsFileName,
                 std::vector<TResultRec>{result("ANA", 1, 100, 90, 1, 0, "Aprovado"),
                                         result("ANA", 2, 120, 80, 2, 0, "Aprovado"),
                                         result("ANA", 3, 140, 70, 3, 0, "Aprovado")});
    Survey s(dir.path());
    // Opens the report, copies what it shows and closes it. The handler is set before the click
    // because it runs while click() is still waiting on the dialog. The results go into locals of
    // the lambda, so nothing is read from the dialog after it has closed.
    const auto reportLines = [&s] {
        QStringList lines;
        bool maximized = false;
        QString memo;
        onNextDialog<TForm11>([&](TForm11* r) {
            lines = r->reportLines();
            memo = control<TextView>(r, "Memo1")->toPlainText();
            maximized = r->windowState() & Qt::WindowMaximized;
            // Closing the report is what lets the click on relatorio return.
            control<QPushButton>(r, "BitBtn4")->click();
        });
        s.relatorio->click();
        EXPECT_TRUE(maximized);
        EXPECT_EQ(memo, lines.join(QLatin1Char('\n')));
        return lines;
    };

    // Before any listing: the header and one line of 49 blanks.
    const QStringList before = reportLines();
    // Nine header lines, then one report line for the grid's single blank row. The blank row is
    // printed too, not skipped.
    ASSERT_EQ(before.size(), 10);
    EXPECT_EQ(before[5], QStringLiteral("Nivel: BASICO"));
    EXPECT_EQ(before[6], QStringLiteral("Data : ") + todayText());
    EXPECT_EQ(before[9], QString(49, QLatin1Char(' ')));

    s.listar->click();
    const QStringList after = reportLines();
    // Nine header lines, three results and the average. The average in the last line comes from
    // speeds 100, 120 and 140 (120.00), accuracies 90, 80 and 70 (80.00) and durations of 60, 120
    // and 180 s (2:00).
    ASSERT_EQ(after.size(), 9 + 3 + 1);
    EXPECT_EQ(after[9],
              QStringLiteral("     1         100     90.00    1:00  10/11/24     1   Aprovado "));
    EXPECT_EQ(after[12],
              QStringLiteral(" Media      120.00     80.00    2:00  --------   ---   Excelente "));
}

// The report's columns are fixed: teachers keep the files and other programs read them by
// column. The same bytes show on screen, go into the saved file and onto paper.
TEST(SurveyWindow, TheReportKeepsItsColumnsOnScreenInTheFileAndOnPaper) {
    TempDataDir dir;
    writeRecords(
        dir.path(), ResultsFileName,
        std::vector<TResultRec>{result("ANA", 4, 1234, 100, 12, 45, "Reprovado", "23/12/2026"),
                                result("ANA", 3, 200, 87.125f, 3, 7, "Aprovado", "1/2/26")});
    Survey s(dir.path());
    s.listar->click();
    const QString header =
        QStringLiteral("   No.  Velocidade  Precisão  Duração  Data     Lição  Resultado  ");
    const QStringList rows{
        // 1-6 number, 13-18 speed, 19-28 accuracy, 31-36 duration, 37-46 date,
        // 47-52 lesson, from 56 the result: a ten-character date joins the duration.
        QStringLiteral("     1        1234    100.00   12:4523/12/2026     4   Reprovado "),
        QStringLiteral("     2         200     87.13    3:07    1/2/26     3   Aprovado "),
        QStringLiteral(" Media      717.00     93.56    7:56  --------   ---   Regular ")};
    // Guards the literal above: a blank lost while editing it would move the columns without being
    // easy to see.
    ASSERT_EQ(header.size(), 66);

    QStringList shown;
    QByteArray saved;
    std::vector<QString> printed;
    const QString path = dir.file(QStringLiteral("turma"));
    const QString pdf = dir.file(QStringLiteral("relatorio.pdf"));
    // The screen, the file and the paper are all taken from one open report, so the three copies
    // come from the same text. The handler for the file dialog is set inside this one, before the
    // click that opens that dialog.
    onNextDialog<TForm11>([&](TForm11* r) {
        shown = control<TextView>(r, "Memo1")->toPlainText().split(QLatin1Char('\n'));
        onNextDialog<QFileDialog>([&](QFileDialog* d) {
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog. A
            // native dialog has no such child.
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            // QFileDialog makes accept() protected, while QDialog has it public, so the call goes
            // through the base class.
            static_cast<QDialog*>(d)->accept();
        });
        control<QPushButton>(r, "f")->click();
        QFile file(path);
        // If nothing was saved, the bytes stay empty and the comparisons below fail.
        if (file.open(QIODevice::ReadOnly)) {
            saved = file.readAll();
        }
        // The route must be set before the print button is clicked, so that the job goes to a PDF
        // in the temporary directory. It is cleared afterwards because it is static and would
        // carry over to later jobs in this process.
        TextPrinter::routeJobsToPdf(pdf);
        control<QPushButton>(r, "BitBtn1")->click();
        for (const PrintedLine& line : TextPrinter::lastJob().lines) {
            printed.push_back(line.text);
        }
        TextPrinter::clearJobRoute();
        control<QPushButton>(r, "BitBtn4")->click();
    });
    s.relatorio->click();

    ASSERT_EQ(shown.size(), 9 + 3);
    EXPECT_EQ(shown[8], header);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(shown[9 + i].toStdString(), rows[i].toStdString());
    }
    // The file holds the lines of the screen in Latin-1, each ended by CR LF, the last one
    // included.
    QByteArray expected;
    for (const QString& line : shown) {
        expected += line.toLatin1() + "\r\n";
    }
    // Checks the bytes against literals instead of against text taken from the window. In Latin-1
    // "ã" is the single byte E3, so columns counted in bytes and in characters agree. In UTF-8 it
    // would take two bytes and shift everything after it.
    EXPECT_EQ(saved.mid(saved.indexOf("   No.")).toStdString(),
              (QByteArray("   No.  Velocidade  Precis\xe3o  Dura\xe7\xe3o  Data     Li\xe7\xe3o  "
                          "Resultado  \r\n") +
               rows.join(QStringLiteral("\r\n")).toLatin1() + "\r\n")
                  .toStdString());
    EXPECT_EQ(saved, expected);
    ASSERT_EQ(printed.size(), std::size_t(shown.size()));
    EXPECT_EQ(QStringList(printed.begin(), printed.end()), shown);
}

TEST(SurveyWindow, ChartsGetTheStudentAndTheDataDirectory) {
    TempDataDir dir;
    Survey s(dir.path());
    QString name;
    QString dataDir;
    // Both values are copied out while the charts window is open, and reject() then closes it so
    // that the click can return.
    onNextDialog<TForm7>([&](TForm7* c) {
        name = c->studentName();
        dataDir = c->dataDir();
        c->reject();
    });
    s.graficos->click();
    EXPECT_EQ(name, QStringLiteral("ANA"));
    EXPECT_EQ(dataDir, dir.path());
}

TEST(SurveyWindow, OpenedFromTheMainWindowForTheOpenStudent) {
    TempDataDir dir;
    TForm1 main(TForm1::StartOptions{false});
    main.values().CurrentStudentName = QStringLiteral("ANA");
    main.values().CurrentLesson = 7;
    // The level is taken from the text of this label. It must turn up in the survey as "Nivel:
    // INTERMEDIARIO".
    control<QLabel>(&main, "PNivel")->setText(QStringLiteral("INTERMEDIARIO"));

    struct Seen {
        QString dataDir, name, level, total;
        int se = 0, se1 = 0, se1Max = 0, rows = 0;
        bool gaugeHidden = false;
    } seen;
    onNextDialog<TForm6>([&](TForm6* d) {
        // The values are listed in the order in which Seen declares its fields, so a field added
        // or moved there must be added or moved here. They are taken before the window is closed.
        seen = {d->dataDir(),
                d->studentName(),
                labelText(d, "L6Nivel"),
                control<QLabel>(d, "L_Total")->text(),
                control<SpinEdit>(d, "SE")->value(),
                control<SpinEdit>(d, "SE1")->value(),
                control<SpinEdit>(d, "SE1")->MaxValue(),
                d->GridRowCount(),
                control<QProgressBar>(d, "G1")->isHidden()};
        control<QPushButton>(d, "BitBtn4")->click();
    });
    // A disabled button ignores click(), so without this the survey would not open and seen would
    // keep its initial values.
    control<QPushButton>(&main, "b_Relat")->setEnabled(true);
    control<QPushButton>(&main, "b_Relat")->click();
    EXPECT_EQ(seen.dataDir, main.values().DataDir);
    EXPECT_EQ(seen.name, QStringLiteral("ANA"));
    EXPECT_EQ(seen.level, QStringLiteral("Nivel: INTERMEDIARIO"));
    // The range opens as 1 up to the current lesson, and that lesson is also the highest value
    // that SE1 accepts.
    EXPECT_EQ(seen.se, 1);
    EXPECT_EQ(seen.se1, 7);
    EXPECT_EQ(seen.se1Max, 7);
    EXPECT_EQ(seen.rows, 2);
    EXPECT_TRUE(seen.total.isEmpty());
    EXPECT_TRUE(seen.gaugeHidden);
}

// A screen reader reads the grid over AT-SPI: every title and every cell of the listing,
// after each new listing, and Qt has nothing to complain of on the way.
// SurveyGridOverAtSpi (tests/atspi/run_under_xvfb.sh) sets it up.
TEST(SurveyWindow, ScreenReadersReadTheGridOverAtSpi) {
    const QString names = qEnvironmentVariable("DACILO_ATSPI_NAMES");
    if (names.isEmpty()) {
        GTEST_SKIP() << "needs X and AT-SPI: run through tests/atspi/run_under_xvfb.sh";
    }
    // Static because Qt takes a plain function as message handler: the lambda can capture nothing
    // and reaches only static variables. The list is cleared in case the test runs more than once
    // in a process.
    static QStringList complaints;
    complaints.clear();
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.contains(QLatin1String("QAccessible"))) {
                complaints << message;
            }
            // The message is passed on to the earlier handler, so the test collects complaints
            // without hiding them from the log.
            previous(type, context, message);
        });
    TempDataDir dir;
    writeRecords(dir.path(), ResultsFileName,
                 std::vector<TResultRec>{result("ANA", 1, 100, 90, 1, 0, "Aprovado"),
                                         result("ANA", 2, 120, 80, 2, 5, "Reprovado")});
    Survey s(dir.path());
    s.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.w));
    // Runs a reader in a process of its own and compares what it finds with the arguments:
    // application name, window title, number of columns, the seven titles, then the cells row by
    // row. The number to ask beyond the table travels in the environment, so it cannot be mistaken
    // for a cell.
    const auto gridAsRead = [&](const QStringList& cells, int askBeyond = 0) {
        QProcess reader;
        reader.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ATSPI_ASK_BEYOND"), QString::number(askBeyond));
        reader.setProcessEnvironment(env);
        reader.start(QStringLiteral("/usr/bin/python3"),
                     QStringList{QFileInfo(names).dir().filePath(QStringLiteral("atspi_table.py")),
                                 QApplication::applicationName(), QStringLiteral("Pesquisa"),
                                 QStringLiteral("7")} +
                         QStringList(surveyTitles().begin(), surveyTitles().end()) + cells);
        // The window answers the reader's questions from this event loop.
        EXPECT_TRUE(waitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
        const QString said = QString::fromUtf8(reader.readAll());
        // The reader's output and errors arrive merged, and are shown when it ends with a code
        // other than 0.
        EXPECT_EQ(reader.exitCode(), 0) << said.toStdString();
    };
    // Before any listing: the titles and one empty row.
    gridAsRead(QStringList(7, QString()));
    s.listar->click();
    ASSERT_EQ(s.w.GridRowCount(), 4);
    EXPECT_EQ(s.row(1),
              (QStringList{"1", "   100", "90.00", "1:00", "10/11/24", "1", "Aprovado "}));
    gridAsRead(s.row(1) + s.row(2) + s.row(3));
    // A second listing, of one lesson: the reader finds the new rows, and nothing where
    // the rows of the longer listing were.
    s.se->setValue(2);
    s.se1->setValue(2);
    s.listar->click();
    ASSERT_EQ(s.w.GridRowCount(), 3);
    gridAsRead(s.row(1) + s.row(2), 16);

    // The cell that takes the focus is the one a screen reader is told of. Qt 6.8 tells it
    // only while the grid has the focus, in an active window (Qt 6.4 whenever it changes):
    // the grid takes the focus before the reader listens, since that tells its first cell.
    s.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.w));
    s.grid1->setFocus();
    ASSERT_TRUE(testing_support::waitFor([&] { return s.grid1->hasFocus(); }));
    // Lets focus events still in the queue go by before the handler is installed, so that the
    // first cell is not recorded as one of the four moves.
    QApplication::processEvents();
    // Static for the same reason as the complaints: the update handler is a plain function without
    // captures.
    static std::vector<std::pair<int, int>> told;
    static std::vector<QString> toldText;
    told.clear();
    toldText.clear();
    static const QAccessible::UpdateHandler previousHandler =
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            // Qt 6.4 tells the focus as the grid's child; Qt 6.8 as an event on the cell's
            // own interface, with no child.
            QAccessibleInterface* cell =
                event->type() == QAccessible::Focus ? event->accessibleInterface() : nullptr;
            if (cell && cell->tableCellInterface()) {
                told.emplace_back(cell->tableCellInterface()->rowIndex(),
                                  cell->tableCellInterface()->columnIndex());
                toldText.push_back(cell->text(QAccessible::Name));
            } else if (event->type() == QAccessible::Focus && event->child() >= 0) {
                // A focus event that names a child but does not lead to a table cell is recorded
                // as (-1, -1). The comparison then fails and shows it, where skipping it would
                // hide it.
                told.emplace_back(-1, -1);
                toldText.push_back(cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
            }
            if (previousHandler) {
                // The earlier handler still gets the event, so the normal reporting of updates
                // goes on during the test.
                previousHandler(event);
            }
        });
    // Each index differs from the one before, because setting the current index again to the same
    // cell reports nothing. The list starts away from (0, 0), the cell told when the grid took the
    // focus.
    for (const auto& [r, c] :
         {std::pair{0, 1}, std::pair{1, 3}, std::pair{1, 6}, std::pair{0, 5}}) {
        s.grid1->setCurrentIndex(s.grid1->model()->index(r, c));
    }
    QAccessible::installUpdateHandler(previousHandler);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 1}, {1, 3}, {1, 6}, {0, 5}}));
    // The model's row r is row r + 1 of Cells, so (1, 3) must be told with the text of row(2)[3].
    EXPECT_EQ(toldText, (std::vector<QString>{s.row(1)[1], s.row(2)[3], s.row(2)[6], s.row(1)[5]}));
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
    qInstallMessageHandler(previous);
}

// The grid as a screen reader's table, in the window's own process: titles, cells, and
// nothing (and no complaint) for an index of a longer listing gone by.
TEST(SurveyWindow, TheGridIsATableOfItsTitlesAndCells) {
    TempDataDir dir;
    writeRecords(dir.path(), ResultsFileName,
                 std::vector<TResultRec>{result("ANA", 1, 100, 90, 1, 0, "Aprovado"),
                                         result("ANA", 2, 120, 80, 2, 5, "Reprovado")});
    Survey s(dir.path());
    s.listar->click();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(s.grid1);
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Pesquisa"));
    // The titles are not counted as a table row: two results and the average make 3, where
    // GridRowCount gives 4.
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 7);
    // Kept from the longer listing, to know later which child indexes have gone.
    const int before = grid->childCount();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 7; ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr) << r << ' ' << c;
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), s.w.Cells(c, r + 1)) << r << ' ' << c;
            // A cell's index as a child must lead back to the same interface, since a reader may
            // reach the cell by either way.
            EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
            QAccessibleTableCellInterface* at = cell->tableCellInterface();
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(std::pair(at->rowIndex(), at->columnIndex()), std::pair(r, c));
            // Each cell names exactly one header, that of its own column, which lets a reader say
            // the title together with the cell.
            const QList<QAccessibleInterface*> title = at->columnHeaderCells();
            ASSERT_EQ(title.size(), 1);
            EXPECT_EQ(title[0]->role(), QAccessible::ColumnHeader);
            EXPECT_EQ(title[0]->text(QAccessible::Name), surveyTitles()[std::size_t(c)]);
        }
    }
    s.se->setValue(2);
    s.se1->setValue(2);
    s.listar->click();
    // The table interface obtained before the second listing is used again on purpose: it must
    // follow the grid's present contents, now one result and the average.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_LT(grid->childCount(), before);
    EXPECT_EQ(table->cellAt(2, 0), nullptr);
    // Indexes that were valid in the longer listing must now give null, not a cell that is gone.
    for (int i = grid->childCount(); i < before; ++i) {
        EXPECT_EQ(grid->child(i), nullptr) << i;
    }
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Media"));
}
