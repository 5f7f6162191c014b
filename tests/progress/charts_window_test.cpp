// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts_fixture.h"
#include "progress/charts_grid.h"
#include "progress/charts_window.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/modal.h"
#include "toolkit/chart_control.h"
#include "toolkit/help_viewer.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using namespace testing_support;
using charts_fixture::result;
using charts_fixture::writeResults;

// Lets the tests call the window's handlers directly, without showing the window or sending mouse
// and activation events. Each call finishes before the next statement, so no waiting is needed. In
// the double click handler nSerie and nPoint count from 0.
template <> struct testing_support::WindowAccess<TForm7> {
    static void FormActivate(TForm7& w) { w.FormActivate(); }
    static void Rd1Click(TForm7& w) { w.Rd1Click(); }
    static void RD2Click(TForm7& w) { w.RD2Click(); }
    static void BitBtn2Click(TForm7& w) { w.BitBtn2Click(); }
    static void Chart1LButtonDblClk(TForm7& w, int nSerie, int nPoint) {
        w.Chart1LButtonDblClk(nSerie, nPoint);
    }
};
using Charts = testing_support::WindowAccess<TForm7>;

namespace {

const QString Ana = QStringLiteral("ANA");

// Lessons 3, 1, 2, 2, 4, 4, 4, 5 of ANA in file order, and one result of another student.
// After the sort every lesson keeps its file order: lesson 2 holds 120, 130; lesson 4
// holds 180, 200, 312.
std::vector<TResultRec> anasResults() {
    // Lesson 6 belongs to the other student only, so Ana's highest lesson must come out as 5. Her
    // 312 lies above the speed axis, whose top is 300.
    return {result(Ana, 3, 150, 97.9f),
            result(Ana, 1, 90, 80.2f),
            result(Ana, 2, 120, 85.0f),
            result(Ana, 2, 130, 86.5f),
            result(QStringLiteral("RUI"), 6, 250),
            result(Ana, 4, 180, 99.99f),
            result(Ana, 4, 200, 91.0f),
            result(Ana, 4, 312, 95.0f),
            result(Ana, 5, 220, 90.0f)};
}

// The grid as rows of cell texts, the fixed row and column included.
std::vector<QStringList> cells(const ChartsGrid* grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->gridRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->gridColCount(); ++c) {
            // cell() takes the column first and then the row, while the result is collected row by
            // row.
            row << grid->cell(c, r);
        }
        rows.push_back(row);
    }
    return rows;
}

// The chart must show exactly the numbers of the grid, an empty cell as 0.
void expectChartMatchesGrid(const TForm7& w) {
    const ChartControl* chart = control<ChartControl>(&w, "Chart1");
    const ChartsGrid* grid = control<ChartsGrid>(&w, "Grid1");
    // The fixed column and row hold headings, hence one less here and the + 1 in the lookups
    // below. These ASSERTs end only this helper, not the calling test, but they keep the loops
    // from comparing tables of different size.
    ASSERT_EQ(chart->seriesCount(), grid->gridColCount() - 1);
    ASSERT_EQ(chart->pointCount(), grid->gridRowCount() - 1);
    for (int s = 0; s < chart->seriesCount(); ++s) {
        EXPECT_EQ(chart->seriesLegend(s), grid->cell(s + 1, 0));
        for (int p = 0; p < chart->pointCount(); ++p) {
            EXPECT_EQ(chart->value(s, p), grid->cell(s + 1, p + 1).toInt())
                << "series " << s << " point " << p;
        }
    }
}

// A double click as the mouse makes it: the test library's double click leaves the
// button down.
void doubleClick(ChartControl* chart, Qt::MouseButton button, QPoint at) {
    QTest::mouseDClick(chart->viewport(), button, {}, at);
    QTest::mouseRelease(chart->viewport(), button, {}, at);
}

// Sets the range in an order that the range rules let stand.
void setRange(TForm7& w, int first, int last) {
    QSpinBox* const from = control<QSpinBox>(&w, "SE1");
    QSpinBox* const to = control<QSpinBox>(&w, "SE2");
    // With 1..2 set and 3..5 wanted, setting the first edit before the other would pull it back to
    // 2. Raising the last edit first avoids that.
    if (first > to->value()) {
        to->setValue(last);
        from->setValue(first);
    } else {
        from->setValue(first);
        to->setValue(last);
    }
}

} // namespace

TEST(ChartsWindow, OpensWithItsControls) {
    TempDataDir dir;
    // The window is created but not shown or activated, so everything below is the state before
    // any results are loaded.
    TForm7 w(Ana, dir.path());
    QRadioButton* const rd1 = control<QRadioButton>(&w, "RD1");
    QRadioButton* const rd2 = control<QRadioButton>(&w, "RD2");
    QSpinBox* const se1 = control<QSpinBox>(&w, "SE1");
    QSpinBox* const se2 = control<QSpinBox>(&w, "SE2");
    QProgressBar* const g1 = control<QProgressBar>(&w, "G1");
    ChartsGrid* const grid1 = control<ChartsGrid>(&w, "Grid1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Graficos        Dacilo 2.0"));
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.studentName(), Ana);
    EXPECT_EQ(w.dataDir(), dir.path());

    const std::vector<std::pair<QWidget*, QString>> captions{
        {rd1, QStringLiteral("Velocidade")},
        {rd2, QStringLiteral("Precisão")},
        {control<QLabel>(&w, "Label1"), QStringLiteral("da lição")},
        {control<QLabel>(&w, "Label2"), QStringLiteral("até")},
        {control<QPushButton>(&w, "BitBtn2"), QStringLiteral("Exibir")},
        {control<QPushButton>(&w, "BitBtn3"), QStringLiteral("&Ajuda")},
        {control<QPushButton>(&w, "BitBtn1"), QStringLiteral("&Sair")}};
    // The list mixes labels and buttons, which have no common text() method, so the cast decides
    // which one to ask.
    for (const auto& [widget, caption] : captions) {
        const QString shown = qobject_cast<QLabel*>(widget)
                                  ? qobject_cast<QLabel*>(widget)->text()
                                  : qobject_cast<QAbstractButton*>(widget)->text();
        EXPECT_EQ(shown, caption);
        // The ampersand marks the shortcut letter and does not belong in the name given to
        // assistive tools.
        EXPECT_EQ(widget->accessibleName(), QString(caption).remove(QLatin1Char('&')));
    }
    // A spin box has no caption of its own and takes the text of its label as its name.
    EXPECT_EQ(se1->accessibleName(), QStringLiteral("da lição"));
    EXPECT_EQ(se2->accessibleName(), QStringLiteral("até"));

    EXPECT_TRUE(rd1->isChecked());
    EXPECT_FALSE(rd2->isChecked());
    EXPECT_EQ(se1->value(), 1);
    EXPECT_EQ(se2->value(), 1);
    EXPECT_EQ(g1->value(), 0);
    EXPECT_EQ(g1->minimum(), 0);
    EXPECT_EQ(g1->maximum(), 100);
    // One fixed and one ordinary column and row: the grid starts with an empty cell, while the
    // chart starts with no series at all.
    EXPECT_EQ(grid1->gridColCount(), 2);
    EXPECT_EQ(grid1->gridRowCount(), 2);
    EXPECT_EQ(grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(control<ChartControl>(&w, "Chart1")->seriesCount(), 0);
}

TEST(ChartsWindow, LoadsWhenActivatedAndDisplaysTheCheckedMeasure) {
    TempDataDir dir;
    writeResults(dir.path(), anasResults());
    TForm7 w(Ana, dir.path());

    bool loaded = false;
    std::vector<QStringList> speedCells, precisionCells;
    // Registered before exec(), which does not return until the window is closed; everything
    // inside runs while the window is open.
    onNextDialog<TForm7>([&](TForm7* d) {
        ChartControl* const chart = control<ChartControl>(d, "Chart1");
        ChartsGrid* const grid = control<ChartsGrid>(d, "Grid1");
        // The last edit changes from 1 to 5 through the load, so its value tells that the results
        // have arrived. The outcome is kept and asserted after exec(), since an ASSERT in here
        // would leave only the lambda and the window would stay open.
        loaded = waitFor([d] { return control<QSpinBox>(d, "SE2")->value() == 5; }, 15000);
        EXPECT_EQ(control<QProgressBar>(d, "G1")->value(), 100);
        EXPECT_EQ(d->rangeMax(), 5);
        EXPECT_EQ(control<QSpinBox>(d, "SE1")->value(), 1);
        // Eight of the nine records; the one of the other student is not counted.
        EXPECT_EQ(d->results().ChartCount, 8);

        control<QPushButton>(d, "BitBtn2")->click();
        speedCells = cells(grid);
        expectChartMatchesGrid(*d);
        EXPECT_EQ(chart->valueAxisLimit(ChartControl::Limit::Highest), 300);
        EXPECT_EQ(chart->valueAxisLimit(ChartControl::Limit::Lowest), 0);
        EXPECT_EQ(chart->title(ChartControl::Title::ValueAxis), QStringLiteral("Teclas/minuto"));
        EXPECT_EQ(chart->title(ChartControl::Title::Heading),
                  QStringLiteral("Evolução Comparativa de Velocidade"));

        // Clicking the measure redraws grid and chart by itself, without "Exibir".
        control<QRadioButton>(d, "RD2")->click();
        precisionCells = cells(grid);
        expectChartMatchesGrid(*d);
        EXPECT_EQ(chart->valueAxisLimit(ChartControl::Limit::Highest), 100);
        EXPECT_EQ(chart->title(ChartControl::Title::ValueAxis), QStringLiteral("Precisão em (%)"));
        EXPECT_EQ(chart->title(ChartControl::Title::Heading),
                  QStringLiteral("Evolução Comparativa de Precisão"));

        // "Exibir" shows the measure that is checked.
        chart->beginDataUpdate(0, 0);
        chart->endDataUpdate();
        control<QPushButton>(d, "BitBtn2")->click();
        EXPECT_EQ(chart->title(ChartControl::Title::Heading),
                  QStringLiteral("Evolução Comparativa de Precisão"));
        // Series 3 is lesson 4, whose first accuracy of 99.99 is shown as 99.
        EXPECT_EQ(chart->value(3, 0), 99);
        // Closes the window with Rejected, which lets exec() return.
        control<QPushButton>(d, "BitBtn1")->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    ASSERT_TRUE(loaded);

    // Columns are lessons and rows are attempts. A lesson with fewer attempts than the longest one
    // has empty texts below its last, not zeros.
    const std::vector<QStringList> speed{{"No\\Lição", "1", "2", "3", "4", "5"},
                                         {"1", "90", "120", "150", "180", "220"},
                                         {"2", "", "130", "", "200", ""},
                                         {"3", "", "", "", "312", ""}};
    EXPECT_EQ(speedCells, speed);
    const std::vector<QStringList> precision{{"No\\Lição", "1", "2", "3", "4", "5"},
                                             {"1", "80", "85", "97", "99", "90"},
                                             {"2", "", "86", "", "91", ""},
                                             {"3", "", "", "", "95", ""}};
    EXPECT_EQ(precisionCells, precision);
}

TEST(ChartsWindow, EachDisplayWritesTheGridAfresh) {
    TempDataDir dir;
    writeResults(dir.path(), anasResults());
    TForm7 w(Ana, dir.path());
    ChartsGrid* const grid1 = control<ChartsGrid>(&w, "Grid1");
    ChartControl* const chart1 = control<ChartControl>(&w, "Chart1");
    // Called directly, the load is complete when this returns, so the range can be set at once.
    Charts::FormActivate(w);

    // Lesson 4 has the most attempts, so this display makes the grid as tall as it gets in this
    // test.
    setRange(w, 4, 4);
    Charts::Rd1Click(w);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(cells(grid1), (std::vector<QStringList>{
                                {"No\\Lição", "4"}, {"1", "180"}, {"2", "200"}, {"3", "312"}}));

    // Lessons 1 and 2 have fewer attempts than lesson 4 had: no speed of lesson 4 may
    // stay in their cells and be charted as an accuracy.
    setRange(w, 1, 2);
    Charts::RD2Click(w);
    EXPECT_EQ(cells(grid1), (std::vector<QStringList>{
                                {"No\\Lição", "1", "2"}, {"1", "80", "85"}, {"2", "", "86"}}));
    expectChartMatchesGrid(w);
    // Lesson 1 has a single attempt, so its second cell is empty and is charted as 0.
    EXPECT_EQ(chart1->value(0, 1), 0);

    // A change of the range alone changes neither the grid nor the chart.
    setRange(w, 3, 5);
    // Column 2 still carries lesson 2 from the display before, although the edits now say 3..5.
    EXPECT_EQ(grid1->cell(2, 0), QStringLiteral("2"));
    EXPECT_EQ(chart1->seriesCount(), 2);
}

TEST(ChartsWindow, DisplaysWithoutResults) {
    struct Case {
        const char* what;
        std::vector<TResultRec> file;
        int first, last;
        int gauge;
    };
    // In the first case two foreign records are read and nothing is sorted, so the gauge stops at
    // 60. In the second the student has results, but none for the lessons 3 and 4 that lie inside
    // the loaded range.
    const std::vector<Case> cases{
        {"no result of the student",
         {result(QStringLiteral("ana"), 2, 100), result(QStringLiteral("ANA "), 3, 100)},
         1,
         1,
         60},
        {"a range without results",
         {result(Ana, 1, 100), result(Ana, 2, 110), result(Ana, 5, 120)},
         3,
         4,
         100},
    };
    for (const Case& c : cases) {
        TempDataDir dir;
        writeResults(dir.path(), c.file);
        TForm7 w(Ana, dir.path());
        ChartControl* const chart1 = control<ChartControl>(&w, "Chart1");
        Charts::FormActivate(w);
        EXPECT_EQ(control<QProgressBar>(&w, "G1")->value(), c.gauge) << c.what;
        setRange(w, c.first, c.last);
        // Confirms that the range rules let the wanted range stand; otherwise the display below
        // would test a different case.
        ASSERT_EQ(control<QSpinBox>(&w, "SE1")->value(), c.first) << c.what;
        ASSERT_EQ(control<QSpinBox>(&w, "SE2")->value(), c.last) << c.what;
        Charts::BitBtn2Click(w);
        // Only the heading row is left, with an empty text where a lesson would stand. The second
        // column remains, which is why the chart has one series without points instead of none.
        EXPECT_EQ(cells(control<ChartsGrid>(&w, "Grid1")),
                  std::vector<QStringList>{(QStringList{"No\\Lição", ""})})
            << c.what;
        EXPECT_EQ(chart1->seriesCount(), 1) << c.what;
        EXPECT_EQ(chart1->pointCount(), 0) << c.what;
    }
}

TEST(ChartsWindow, RangeEditsStayWithinTheLoadedLessons) {
    TempDataDir dir;
    writeResults(dir.path(), anasResults());
    TForm7 w(Ana, dir.path());
    QSpinBox* const se2 = control<QSpinBox>(&w, "SE2");
    QSpinBox* const se1 = control<QSpinBox>(&w, "SE1");
    Charts::FormActivate(w);
    ASSERT_EQ(se2->value(), 5);

    struct Step {
        QSpinBox* edit;
        int typed;
        int first, last;
    };
    // Each step starts from the range the step before left behind. The load gives 1..5; the entry
    // 9 in SE1 becomes 5, and then 3 in SE2 is raised to 5 because the first lesson is still 5.
    // The edit that was not touched keeps its value in every step.
    const std::vector<Step> steps{
        {se1, 4, 4, 5},  {se1, 9, 5, 5}, {se2, 3, 5, 5}, {se1, 0, 1, 5},
        {se2, 3, 1, 3},  {se1, 4, 3, 3}, {se2, 9, 3, 5}, {se2, -7, 3, 3},
        {se1, -7, 1, 3}, {se2, 2, 1, 2}, {se1, 2, 2, 2},
    };
    for (const Step& s : steps) {
        s.edit->setValue(s.typed);
        EXPECT_EQ(se1->value(), s.first) << (s.edit == se1 ? "SE1 " : "SE2 ") << s.typed;
        EXPECT_EQ(se2->value(), s.last) << (s.edit == se1 ? "SE1 " : "SE2 ") << s.typed;
    }

    // A number typed into an edit is taken as a whole, not digit by digit.
    writeResults(dir.path(), {result(Ana, 1, 100), result(Ana, 14, 100)});
    // Showing the window activates it, and that loads the file just written. The last edit then
    // moves from the 2 of the final step to 14.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(se2->value(), 14);
    setRange(w, 3, 14);
    se2->setFocus();
    se2->selectAll();
    // Taken digit by digit, the 1 would lie below the first lesson 3 and be pulled up to 3 before
    // the 2 arrived. The checks after Return expect the whole 12.
    QTest::keyClicks(se2, QStringLiteral("12"));
    QTest::keyClick(se2, Qt::Key_Return);
    EXPECT_EQ(se2->value(), 12);
    EXPECT_EQ(se1->value(), 3);
}

TEST(ChartsWindow, PointingAtABarSpellsItOut) {
    TempDataDir dir;
    // Lessons 2 and 5 make the columns adjacent, so a series index cannot be mistaken for a lesson
    // number: series 1 is lesson 5.
    writeResults(dir.path(), {result(Ana, 2, 100), result(Ana, 5, 150), result(Ana, 5, 160),
                              result(Ana, 5, 180)});
    TForm7 w(Ana, dir.path());
    ChartsGrid* const grid1 = control<ChartsGrid>(&w, "Grid1");
    ChartControl* const chart1 = control<ChartControl>(&w, "Chart1");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The load follows the activation through the event loop, so the test waits for its effect on
    // the last edit.
    ASSERT_TRUE(waitFor([&] { return control<QSpinBox>(&w, "SE2")->value() == 5; }, 15000));
    control<QPushButton>(&w, "BitBtn2")->click();
    // Gives the chart time to lay out its bars before their positions are used.
    QTest::qWait(20);
    ASSERT_EQ(grid1->cell(2, 0), QStringLiteral("5"));
    ASSERT_EQ(grid1->cell(2, 3), QStringLiteral("180"));

    // Series 1, point 2 is grid column 2, row 3: lesson 5, attempt 3, speed 180.
    doubleClick(chart1, Qt::LeftButton, chart1->barCentre(1, 2));
    EXPECT_EQ(chart1->messageText(),
              QStringLiteral("Esta figura representa licao: 5 número: 3\re o valor é: 180"));
    EXPECT_TRUE(chart1->isMessageShown());

    // The message is checked before the button is released, because the press alone must bring it
    // up.
    QTest::mousePress(chart1->viewport(), Qt::RightButton, {}, chart1->barCentre(0, 0));
    EXPECT_EQ(chart1->messageText(),
              QStringLiteral("Esta figura representa licao: 2 número: 1\re o valor é: 100"));
    QTest::mouseRelease(chart1->viewport(), Qt::RightButton, {}, chart1->barCentre(0, 0));

    // An item below a lesson's last attempt has an empty cell.
    Charts::Chart1LButtonDblClk(w, 0, 2);
    EXPECT_EQ(chart1->messageText(),
              QStringLiteral("Esta figura representa licao: 2 número: 3\re o valor é: "));
}

TEST(ChartsWindow, ActivationEmptiesTheChartAndLoadsAgain) {
    TempDataDir dir;
    writeResults(dir.path(), anasResults());
    TForm7 w(Ana, dir.path());
    QRadioButton* const rd2 = control<QRadioButton>(&w, "RD2");
    Charts::FormActivate(w);
    // setChecked() sends no clicked signal; the call of BitBtn2Click draws the chosen measure.
    rd2->setChecked(true);
    Charts::BitBtn2Click(w);
    // Narrows the range so that the return to the full range after the next activation can be
    // seen.
    setRange(w, 2, 3);

    auto more = anasResults();
    // A new highest lesson in the file shows that the second activation reads it again and does
    // not reuse the earlier results.
    more.push_back(result(Ana, 7, 240));
    writeResults(dir.path(), more);
    Charts::FormActivate(w);
    EXPECT_EQ(control<ChartControl>(&w, "Chart1")->seriesCount(), 0);
    EXPECT_EQ(control<QSpinBox>(&w, "SE1")->value(), 1);
    EXPECT_EQ(control<QSpinBox>(&w, "SE2")->value(), 7);
    EXPECT_EQ(w.rangeMax(), 7);
    // The grid keeps what it showed and the choice of measure stays.
    EXPECT_EQ(control<ChartsGrid>(&w, "Grid1")->cell(1, 1), QStringLiteral("80"));
    EXPECT_TRUE(rd2->isChecked());
}

TEST(ChartsWindow, ComingBackFromAnotherWindowOfTheProgramLoadsAgain) {
    TempDataDir dir;
    writeResults(dir.path(), anasResults());
    TForm7 w(Ana, dir.path());
    ChartControl* const chart1 = control<ChartControl>(&w, "Chart1");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    control<QPushButton>(&w, "BitBtn2")->click();
    ASSERT_EQ(chart1->seriesCount(), 5);

    // Another program, and back: the display stays.
    QApplication::setActiveWindow(nullptr);
    // Lets the window handle its deactivation before it is activated again; otherwise the two
    // changes might not be seen separately.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(chart1->seriesCount(), 5);

    // Another window of the program, and back: a new activation empties the chart.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The results are loaded again, but the chart stays empty until the user asks for a display.
    EXPECT_EQ(chart1->seriesCount(), 0);
    EXPECT_EQ(control<QSpinBox>(&w, "SE2")->value(), 5);
}

TEST(ChartsWindow, MissingResultsFileShowsTheStopBoxOnce) {
    TempDataDir dir;
    QFile::remove(dir.file(QString::fromLatin1(ResultsFileName)));
    TForm7 w(Ana, dir.path());

    EveryBox boxes;
    bool stillOpen = false;
    // Starts at -1, a count no chart can have, so the check for 0 fails if the callback does not
    // get that far.
    int seriesAfter = -1;
    onNextDialog<TForm7>(
        [&](TForm7* d) {
            // Waits until one box has been seen and the window is the active modal widget again,
            // which means that the box has closed.
            waitFor([&] { return boxes.count() == 1 && QApplication::activeModalWidget() == d; },
                    15000);
            // The activation that comes back when the box has closed loads nothing.
            QApplication::setActiveWindow(d);
            // Delivers the activation requested above; a second attempt to load would bring up a
            // second box and fail the count after exec().
            QCoreApplication::processEvents();
            stillOpen = d->isVisible();
            seriesAfter = control<ChartControl>(d, "Chart1")->seriesCount();
            control<QPushButton>(d, "BitBtn1")->click();
        },
        15000);
    w.exec();
    // Must hold before front() is used. Exactly one box also proves that coming back from it did
    // not start the load again.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Dacilo2"));
    // The message of the error with a full stop added.
    EXPECT_EQ(boxes.seen().front().text, QStringLiteral("File not found."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(seriesAfter, 0);
}

TEST(ChartsWindow, HelpOpensAtTheChartsTopic) {
    TempDataDir dir;
    TForm7 w(Ana, dir.path());
    control<QPushButton>(&w, "BitBtn3")->click();
    HelpViewer* viewer = HelpViewer::current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->topic(), QStringLiteral("Graficos"));
    EXPECT_TRUE(viewer->fileName().endsWith(QStringLiteral("AJUDA.hlp"), Qt::CaseInsensitive));
    // The viewer is reached through a static function and not owned by this test, so it is closed
    // here and does not stay open for later tests.
    viewer->close();
}

TEST(ChartsWindow, ManyLessonsStayReadable) {
    // Charts of 5, 20 and every one of the 48 lessons, one to three attempts each. With
    // DACILO_CHART_SHOTS set to a folder, the charts are also saved there as pictures.
    const QString shots = qEnvironmentVariable("DACILO_CHART_SHOTS");
    for (int lessons : {5, 20, 48}) {
        TempDataDir dir;
        std::vector<TResultRec> results;
        for (int l = 1; l <= lessons; ++l) {
            // Lesson l gets l % 3 + 1 attempts: lesson 1 two, lesson 2 three, lesson 3 one. The
            // first attempt exists for each lesson, which the colour check below needs.
            for (int a = 0; a <= l % 3; ++a) {
                // The speeds spread over 60 to 289, so each bar is visible and stays below the
                // axis top of 300. Lesson 1 gets 97 and 150.
                results.push_back(result(Ana, l, 60 + (l * 37 + a * 53) % 230));
            }
        }
        writeResults(dir.path(), results);
        TForm7 w(Ana, dir.path());
        ChartControl* const chart1 = control<ChartControl>(&w, "Chart1");
        w.show();
        // The window opens maximized; it has to return to its normal state for the size below to
        // apply, so the charts do not depend on the screen.
        w.showNormal();
        w.resize(1280, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(
            waitFor([&] { return control<QSpinBox>(&w, "SE2")->value() == lessons; }, 15000));
        control<QPushButton>(&w, "BitBtn2")->click();
        QTest::qWait(50);
        ASSERT_EQ(chart1->seriesCount(), lessons);

        // The axes are titled; the value axis as the measure names it.
        EXPECT_EQ(chart1->title(ChartControl::Title::PointAxis), QStringLiteral("Tentativa"));
        EXPECT_EQ(chart1->title(ChartControl::Title::ValueAxis), QStringLiteral("Teclas/minuto"));

        // Every lesson has its legend cell under the plot, whole and apart from the others.
        const std::vector<QRect> legend = chart1->legendCells();
        ASSERT_EQ(int(legend.size()), lessons);
        const QRect view = chart1->viewport()->rect();
        const auto* chartView = chart1->findChild<QChartView*>();
        ASSERT_NE(chartView, nullptr);
        // Both share one viewport, so the plot rectangle, the legend cells and the bar centres can
        // be compared without further conversion.
        ASSERT_EQ(chartView->viewport(), chart1->viewport());
        // The plot area is given in the chart's own coordinates and goes through the scene to the
        // view. That mapping yields a polygon, hence the bounding rectangle.
        const QRect plot =
            chartView->mapFromScene(chart1->chart()->mapToScene(chart1->chart()->plotArea()))
                .boundingRect();
        const QFontMetrics metrics(chart1->legendFont());
        EXPECT_GE(chart1->legendFont().pointSize(), 6);
        for (int s = 0; s < lessons; ++s) {
            const QRect& cell = legend[std::size_t(s)];
            EXPECT_EQ(chart1->seriesLegend(s), QString::number(s + 1));
            EXPECT_TRUE(view.contains(cell)) << s;
            EXPECT_GT(cell.top(), plot.bottom()) << s;
            // The cell must be at least as wide as its number in the legend font, or the text
            // would be cut off.
            EXPECT_GE(cell.width(), metrics.horizontalAdvance(chart1->seriesLegend(s))) << s;
            for (int t = 0; t < s; ++t) {
                EXPECT_FALSE(cell.intersects(legend[std::size_t(t)])) << s << " " << t;
            }
        }

        // Each series' first bar shows its own colour: of all the series' colours, the
        // one nearest to the middle of the bar (narrow bars blend at their edges).
        const QImage picture = chart1->grab().toImage();
        const auto gap = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        for (int s = 0; s < lessons; ++s) {
            const QColor seen = picture.pixelColor(chart1->barCentre(s, 0));
            // The search starts with series 0 and replaces it only for a strictly smaller gap.
            int nearest = 0;
            for (int t = 1; t < lessons; ++t) {
                if (gap(seen, ChartControl::seriesColour(t)) <
                    gap(seen, ChartControl::seriesColour(nearest))) {
                    nearest = t;
                }
            }
            EXPECT_EQ(nearest, s) << "lesson " << s + 1;
            // Being nearest is not enough: a pixel beside the bar also has some nearest colour.
            // The summed channel difference must stay below 40 as well.
            EXPECT_LT(gap(seen, ChartControl::seriesColour(s)), 40) << "lesson " << s + 1;
        }
        if (!shots.isEmpty()) {
            // Names the pictures by the number of lessons, such as charts-20.png, so the three
            // rounds do not overwrite each other.
            w.grab().save(QStringLiteral("%1/charts-%2.png").arg(shots).arg(lessons));
        }
    }
}
