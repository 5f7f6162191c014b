// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "ranking/congratulation_window.h"
#include "ranking/ranking_window.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/driven_timers.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/column_width.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using namespace testing_support;

// Drives the congratulation dialog and the ranking dialog and checks what their widgets show. The
// first gets its place and points from setEntry and blinks on its own timer; the second gets a
// directory and fills its grid from the record file there when it is activated. The ranking tests
// therefore write that file first. Where a dialog runs modally, its handler is registered with
// onNextDialog before the call that opens it, because that call returns only after the handler has
// closed the dialog. The access struct lets a test activate the ranking without showing it.
template <> struct testing_support::WindowAccess<TForm12> {
    static void FormActivate(TForm12& w) { w.FormActivate(); }
};
using RankingAccess = testing_support::WindowAccess<TForm12>;

namespace {

// Points run from high to low. 65535 is the top of an unsigned 16-bit number and would come out as
// -1 if it were read as signed. Entries 4 and 5 are blank while the sixth has a name with 0
// points, so a zero score alone must not blank a row.
std::vector<TRankingRec> sixEntries() {
    return {{QStringLiteral("JOÃO"), 65535, QStringLiteral("01/02/2024")},
            {QStringLiteral("MARIA"), 9140, QStringLiteral("3/4/24")},
            {QStringLiteral("ANA"), 300, QStringLiteral("5/6/24")},
            {QString(), 0, QString()},
            {QString(), 0, QString()},
            {QStringLiteral("ZÉ"), 0, QStringLiteral("7/8/24")}};
}

// The grid's texts as rows of four cells.
std::vector<QStringList> gridRows(const QTableWidget* grid) {
    // Needs an item in each cell: QTableWidget::item returns null for a cell that was not set, and
    // the text is read straight from the result. The sizes come from the grid itself, so a surplus
    // row or column shows up in the comparison.
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            row << grid->item(r, c)->text();
        }
        rows.push_back(row);
    }
    return rows;
}

// The congratulation's texts and their blinking clock, found by their names.
struct Congratulation {
    // findChild gives null for a name or type that does not match, so a test asserts found()
    // before it touches a member. The widgets stay owned by the dialog, which must outlive this
    // struct.
    explicit Congratulation(const TForm13* w)
        : title(w->findChild<QLabel*>(QStringLiteral("MagicLabel1"))),
          place(w->findChild<QLabel*>(QStringLiteral("Label1"))),
          points(w->findChild<QLabel*>(QStringLiteral("Label2"))),
          blink(w->findChild<QTimer*>(QStringLiteral("Timer1"))) {}
    bool found() const { return title && place && points && blink; }
    QLabel* title;
    QLabel* place;
    QLabel* points;
    QTimer* blink;
};

} // namespace

TEST(CongratulationWindow, ShowsPlaceAndPointsThatBlinkTogether) {
    TForm13 w;
    w.setEntry(3, 350);
    const Congratulation c(&w);
    ASSERT_TRUE(c.found());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Os melhores"));
    EXPECT_EQ(c.title->text(), QStringLiteral("Novo Recorde"));
    EXPECT_EQ(c.place->text(), QStringLiteral("Colocação: 3"));
    EXPECT_EQ(c.points->text(), QStringLiteral("Pontos: 350"));
    EXPECT_EQ(c.place->accessibleName(), c.place->text());
    EXPECT_EQ(c.place->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(c.points->font().bold() && c.points->font().italic());
    EXPECT_EQ(c.blink->interval(), 350);
    // The dialog has not been shown at this point: the timer already runs after setEntry.
    EXPECT_TRUE(c.blink->isActive());

    // Both labels follow the visibility of Label1, whatever Label2 showed before.
    c.points->setVisible(false);
    DrivenTimers blinking(&w);
    // One advance covers one full interval, so the labels change once. If each label flipped by
    // itself, Label2 would go from hidden to visible here; it has to end hidden because Label1
    // does.
    blinking.advance(350);
    // isVisibleTo asks whether the label would show if the dialog did. Plain isVisible would be
    // false throughout, as this dialog is not on screen.
    EXPECT_FALSE(c.place->isVisibleTo(&w));
    EXPECT_FALSE(c.points->isVisibleTo(&w));
    blinking.advance(350);
    EXPECT_TRUE(c.place->isVisibleTo(&w));
    EXPECT_TRUE(c.points->isVisibleTo(&w));
}

TEST(CongratulationWindow, BlinksWhileShownAndClosesWithOk) {
    TForm13 w;
    w.setEntry(1, 65535);
    const Congratulation c(&w);
    ASSERT_TRUE(c.found());
    bool hid = false;
    bool cameBack = false;
    onNextDialog<TForm13>([&](TForm13* d) {
        // The labels start out visible, so the hidden half is awaited first; in the other order
        // the second condition could hold before a single blink. Both flags stay false on a
        // timeout and are checked after exec returns.
        hid = waitFor([&c] { return !c.place->isVisible() && !c.points->isVisible(); }, 15000);
        cameBack = waitFor([&c] { return c.place->isVisible() && c.points->isVisible(); }, 15000);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(hid);
    EXPECT_TRUE(cameBack);
}

TEST(RankingWindow, ShowsTheSixEntriesWhenActivated) {
    TempDataDir dir;
    auto recs = sixEntries();
    recs.push_back({QStringLiteral("SÉTIMO"), 1, QStringLiteral("9/9/99")}); // never shown
    writeRecords(dir.path(), RankingFileName, recs);

    TForm12 w(dir.path());
    QTableWidget* const grid1 = control<QTableWidget>(&w, "Grid1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dacilo 2.0  Recordes"));
    EXPECT_EQ(control<QLabel>(&w, "RzLabel1")->text(), QStringLiteral("Recordes"));
    // Stops the test on a wrong size, since the loops below index columns and header items that
    // would otherwise be missing.
    ASSERT_EQ(grid1->columnCount(), 4);
    ASSERT_EQ(grid1->rowCount(), 6);
    const int widths[] = {64, 209, 64, 64};
    for (int c = 0; c < 4; ++c) {
        if (c == 3) {
            // The date column is widened where the user's date format needs it.
            EXPECT_GE(grid1->columnWidth(c), widths[c]);
            // Strictly less, so the widest date, measured in the grid's own font, still leaves
            // some room in the cell.
            EXPECT_LT(QFontMetrics(grid1->font()).horizontalAdvance(widestDateText()),
                      grid1->columnWidth(c));
        } else {
            EXPECT_EQ(grid1->columnWidth(c), widths[c]);
        }
    }
    QStringList header;
    for (int c = 0; c < 4; ++c) {
        header << grid1->horizontalHeaderItem(c)->text();
    }
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(header, (QStringList{"Posição", "Nome", "Pontos", "Data"}));
    EXPECT_EQ(grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    std::vector<QStringList> shown;
    onNextDialog<TForm12>([&](TForm12* d) {
        // The cells exist from the start, but their texts come with the activation, which may
        // follow the moment the handler gets the dialog. The first name is not empty in the file,
        // so it marks a filled grid.
        waitFor([d] { return !control<QTableWidget>(d, "Grid1")->item(0, 1)->text().isEmpty(); },
                15000);
        shown = gridRows(control<QTableWidget>(d, "Grid1"));
        control<QPushButton>(d, "BitBtn1")->click();
    });
    w.exec();
    // Positions are counted from the row, not stored: the blank entries still get "4" and "5",
    // with "0" as points. Dates appear as they were written, with no padding of "3/4/24".
    const std::vector<QStringList> expected{{"1", "JOÃO", "65535", "01/02/2024"},
                                            {"2", "MARIA", "9140", "3/4/24"},
                                            {"3", "ANA", "300", "5/6/24"},
                                            {"4", "", "0", ""},
                                            {"5", "", "0", ""},
                                            {"6", "ZÉ", "0", "7/8/24"}};
    EXPECT_EQ(shown, expected);
}

TEST(RankingWindow, ReadsTheFileAgainOnEachActivation) {
    TempDataDir dir;
    writeRecords(dir.path(), RankingFileName, sixEntries());
    TForm12 w(dir.path());
    QTableWidget* const grid1 = control<QTableWidget>(&w, "Grid1");
    RankingAccess::FormActivate(w);
    EXPECT_EQ(grid1->item(1, 1)->text(), QStringLiteral("MARIA"));

    // The same window stays alive and just one name changes in the file, so PEDRO can come from
    // nothing but a second read.
    auto recs = sixEntries();
    recs[1].Name = QStringLiteral("PEDRO");
    writeRecords(dir.path(), RankingFileName, recs);
    RankingAccess::FormActivate(w);
    EXPECT_EQ(grid1->item(1, 1)->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(grid1->item(1, 0)->text(), QStringLiteral("2"));
}

TEST(RankingWindow, ShortFileShowsTheStopBoxOnce) {
    TempDataDir dir;
    // Five records are left, so reading the sixth row runs past the end of the file.
    auto five = sixEntries();
    five.pop_back();
    writeRecords(dir.path(), RankingFileName, five);

    TForm12 w(dir.path());
    // Has to exist before exec, because the box appears while the dialog is being activated.
    EveryBox boxes;
    bool stillOpen = false;
    onNextDialog<TForm12>(
        [&](TForm12* d) {
            // The count tells that the box came up; the dialog being the active modal widget again
            // tells that it has gone. Both are needed before the activation is repeated.
            waitFor([&] { return boxes.count() == 1 && QApplication::activeModalWidget() == d; },
                    15000);
            // The window manager hands the activation back once the box has closed: that
            // must not read the file, and fail, once more.
            QApplication::setActiveWindow(d);
            // Lets a repeated activation take its effect before the state is read; a second
            // failure would raise the count to 2.
            QCoreApplication::processEvents();
            stillOpen = d->isVisible();
            // The rows read before the failure stay filled.
            EXPECT_EQ(control<QTableWidget>(d, "Grid1")->item(4, 1)->text(), QString());
            EXPECT_EQ(control<QTableWidget>(d, "Grid1")->item(0, 1)->text(),
                      QStringLiteral("JOÃO"));
            control<QPushButton>(d, "BitBtn1")->click();
        },
        15000);
    w.exec();
    // Asserted, as front() on an empty list is undefined.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(boxes.seen().front().text, QStringLiteral("Read beyond end of file."));
    EXPECT_TRUE(stillOpen);
}

TEST(RankingWindow, OpensFromTheMenuOfTheMainWindow) {
    TempDataDir dir;
    writeRecords(dir.path(), RankingFileName, sixEntries());
    // The main window is not handed the path of dir, yet JOÃO must turn up in the ranking it
    // opens. dir is built first and outlives the window.
    TForm1 main(TForm1::StartOptions{false});
    EXPECT_EQ(control<QAction>(&main, "Recordes")->text(),
              QStringLiteral("Recordes (Os melhores)"));

    QString firstName;
    onNextDialog<TForm12>([&](TForm12* d) {
        waitFor([d] { return !control<QTableWidget>(d, "Grid1")->item(0, 1)->text().isEmpty(); },
                15000);
        firstName = control<QTableWidget>(d, "Grid1")->item(0, 1)->text();
        control<QPushButton>(d, "BitBtn1")->click();
    });
    control<QAction>(&main, "Recordes")->trigger();
    // Filled by now, since trigger returns after the modal ranking has closed.
    EXPECT_EQ(firstName, QStringLiteral("JOÃO"));
}
