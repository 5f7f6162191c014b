// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "browsers/level_window.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

// Checks the levels window TForm10: the table before any data, the filling from the levels file on
// activation, a failing file, and the way in from the main window's menu. WindowAccess lets a test
// call FormActivate directly and read the file without showing the window. The tests that run the
// dialog modally first register a callback with onNextDialog, because exec or the menu action
// blocks until that callback clicks b2. gridRows turns the table into plain text lists, and a
// TempDataDir holds data files that a test may rewrite or remove.
template <> struct testing_support::WindowAccess<TForm10> {
    static void FormActivate(TForm10& w) { w.FormActivate(); }
};
using LevelsAccess = testing_support::WindowAccess<TForm10>;

namespace {

// item() gives null for a cell that was never set, and it is used here unchecked, so the table
// must hold an item in each cell, empty ones too. A fresh TForm10 already has them before the
// first filling.
std::vector<QStringList> gridRows(const QTableWidget* grid) {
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

const QStringList HeaderRow{"", "Iniciante", "Basico", "Intermediário", "Avançado", "Profissional"};

} // namespace

TEST(LevelWindow, TableLayoutBeforeFilling) {
    TempDataDir dir;
    TForm10 w(dir.path());
    QPushButton* const b2 = control<QPushButton>(&w, "b2");
    QTableWidget* const grid1 = control<QTableWidget>(&w, "Grid1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Niveis de dificuldade"));
    EXPECT_EQ(b2->text(), QStringLiteral("Sair"));
    EXPECT_EQ(b2->accessibleName(), QStringLiteral("Sair"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

    ASSERT_EQ(grid1->columnCount(), 6);
    ASSERT_EQ(grid1->rowCount(), 3);
    const int widths[] = {64, 64, 64, 78, 80, 75};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid1->columnWidth(c), widths[c]) << c;
    }
    const int heights[] = {24, 27, 25};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid1->rowHeight(r), heights[r]) << r;
    }
    const std::vector<QStringList> expected{
        HeaderRow, {"Velocidade", "", "", "", "", ""}, {"Precisão", "", "", "", "", ""}};
    EXPECT_EQ(gridRows(grid1), expected);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(grid1->item(r, c)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
            EXPECT_FALSE(grid1->item(r, c)->flags() & Qt::ItemIsEditable);
        }
    }
    EXPECT_EQ(grid1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(grid1->font().bold());
    EXPECT_EQ(grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Every header text fits its cell.
    const QFontMetrics metrics(grid1->font());
    for (int c = 0; c < 6; ++c) {
        // The 6 pixels are room kept free in the cell: "Profissional" must measure less than 75 -
        // 6 = 69.
        EXPECT_LT(metrics.horizontalAdvance(HeaderRow[c]), widths[c] - 6) << c;
    }
    EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("Velocidade")), widths[0] - 6);

    // The whole table shows without scrolling.
    w.show();
    // The viewport has its real size only once the window is on screen. It must then hold the
    // columns' 425 pixels and the rows' 76; with the scroll bars off, the rest would be cut off.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_GE(grid1->viewport()->width(), 64 + 64 + 64 + 78 + 80 + 75);
    EXPECT_GE(grid1->viewport()->height(), 24 + 27 + 25);
}

TEST(LevelWindow, ShowsTheFiveLevelsWhenActivated) {
    TempDataDir dir;
    // Columns follow the order of the records, not their first field: the first record has 9 there
    // and still lands under Iniciante. The speeds include both ends of the 16-bit range, which
    // must show unchanged.
    writeRecords<TLevelRec>(dir.path(), LevelsFileName,
                            {{9, 120, 90},
                             {1, -5, -3},
                             {2, 0, 0},
                             {3, 32767, 100},
                             {4, -32768, 7},
                             {5, 999, 99}}); // a sixth record is never shown

    TForm10 w(dir.path());
    std::vector<QStringList> shown;
    // Registered before exec, which returns only when the dialog closes. The callback waits
    // because the filling comes with the activation, after the dialog opens; text in the first
    // speed cell is the sign that it has run.
    onNextDialog<TForm10>([&](TForm10* d) {
        waitFor([d] { return !control<QTableWidget>(d, "Grid1")->item(1, 1)->text().isEmpty(); },
                15000);
        shown = gridRows(control<QTableWidget>(d, "Grid1"));
        control<QPushButton>(d, "b2")->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    const std::vector<QStringList> expected{
        HeaderRow,
        {"Velocidade", "120", "-5", "0", "32767", "-32768"},
        {"Precisão", "90%", "-3%", "0%", "100%", "7%"},
    };
    EXPECT_EQ(shown, expected);
}

TEST(LevelWindow, ReadsTheFileAgainOnEachActivation) {
    TempDataDir dir;
    TForm10 w(dir.path());
    QTableWidget* const grid1 = control<QTableWidget>(&w, "Grid1");
    LevelsAccess::FormActivate(w);
    // The installation's levels.
    EXPECT_EQ(gridRows(grid1)[1], (QStringList{"Velocidade", "60", "100", "150", "200", "250"}));
    EXPECT_EQ(gridRows(grid1)[2], (QStringList{"Precisão", "85%", "88%", "90%", "93%", "95%"}));

    auto levels = readRecords<TLevelRec>(dir.path(), LevelsFileName);
    // Record 2 is shown in column 3, as column 0 holds the row titles. 150 becomes 155 only if the
    // second activation reads the file again.
    levels[2].MinSpeed = 155;
    writeRecords(dir.path(), LevelsFileName, levels);
    LevelsAccess::FormActivate(w);
    EXPECT_EQ(grid1->item(1, 3)->text(), QStringLiteral("155"));
}

// A short or missing file ends the filling with one stop box; the window stays open with
// the header texts and whatever was filled before the failure.
TEST(LevelWindow, FailingFileShowsOneStopBoxAndTheWindowStays) {
    struct Case {
        const char* name;
        int records; // -1: no file
        const char* message;
    };
    for (const Case& c :
         {Case{"short", 3, "Read beyond end of file."}, Case{"missing", -1, "File not found."}}) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        // -1 removes the file; otherwise the installed records are cut to the first three, so
        // reading the fourth runs past the end.
        if (c.records < 0) {
            QFile::remove(dir.file(QString::fromLatin1(LevelsFileName)));
        } else {
            auto levels = readRecords<TLevelRec>(dir.path(), LevelsFileName);
            levels.resize(std::size_t(c.records));
            writeRecords(dir.path(), LevelsFileName, levels);
        }

        TForm10 w(dir.path());
        EveryBox boxes;
        bool stillOpen = false;
        std::vector<QStringList> shown;
        onNextDialog<TForm10>(
            [&](TForm10* d) {
                // The count alone could reach 1 while the box is still on top; the dialog being
                // the active modal widget again shows that the box has closed.
                waitFor(
                    [&] { return boxes.count() == 1 && QApplication::activeModalWidget() == d; },
                    15000);
                // The activation that comes back when the box closes reads nothing.
                QApplication::setActiveWindow(d);
                // Delivers that activation now. If it read the file again, a second box would come
                // and the count checked after exec would not be 1.
                QCoreApplication::processEvents();
                stillOpen = d->isVisible();
                shown = gridRows(control<QTableWidget>(d, "Grid1"));
                control<QPushButton>(d, "b2")->click();
            },
            15000);
        w.exec();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Dacilo2"));
        EXPECT_EQ(boxes.seen().front().text, QString::fromLatin1(c.message));
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0], HeaderRow);
        // A record fills both its speed and its precision before the next is read, so three
        // records leave three full columns and two empty ones.
        if (c.records == 3) {
            EXPECT_EQ(shown[1], (QStringList{"Velocidade", "60", "100", "150", "", ""}));
            EXPECT_EQ(shown[2], (QStringList{"Precisão", "85%", "88%", "90%", "", ""}));
        } else {
            EXPECT_EQ(shown[1], (QStringList{"Velocidade", "", "", "", "", ""}));
        }
    }
}

TEST(LevelWindow, OpensFromTheMenuOfTheMainWindow) {
    TempDataDir dir;
    TForm1 main(TForm1::StartOptions{false});
    EXPECT_EQ(control<QAction>(&main, "Nveis1")->text(), QStringLiteral("Níveis (Consulta)"));

    QString firstSpeed;
    // The menu's handler makes the dialog and the test has no hold on it afterwards, so the text
    // is copied out before b2 closes it.
    onNextDialog<TForm10>([&](TForm10* d) {
        waitFor([d] { return !control<QTableWidget>(d, "Grid1")->item(1, 1)->text().isEmpty(); },
                15000);
        firstSpeed = control<QTableWidget>(d, "Grid1")->item(1, 1)->text();
        control<QPushButton>(d, "b2")->click();
    });
    control<QAction>(&main, "Nveis1")->trigger();
    EXPECT_EQ(firstSpeed, QStringLiteral("60"));
}
