// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/look.h"
#include "toolkit/string_grid.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace dacilo;

// Checks how widgets take their hints, fonts and text colours, and how a string grid stores its
// cells. Each test builds its widgets on the stack, calls the helper under test and reads the
// result back through getters, without showing a window. Hints split at the first bar only:
// "a|b|c" gives the tool tip "a" and the status tip "b|c", while a hint without a bar serves as
// both.
TEST(Look, HintSplitsIntoToolTipAndStatusTipAtTheBar) {
    struct Case {
        const char* hint;
        const char* toolTip;
        const char* statusTip;
    };
    for (const Case& c :
         {Case{"Inserir nome|", "Inserir nome", ""},
          Case{"Clique | licao desejada", "Clique ", " licao desejada"},
          Case{"Sair do Dacilo", "Sair do Dacilo", "Sair do Dacilo"}, Case{"a|b|c", "a", "b|c"}}) {
        SCOPED_TRACE(c.hint);
        QWidget w;
        setHint(&w, QString::fromUtf8(c.hint));
        EXPECT_EQ(w.toolTip(), QString::fromUtf8(c.toolTip));
        EXPECT_EQ(w.statusTip(), QString::fromUtf8(c.statusTip));
    }
}

// A style that is not named stays the parent's: a label in a bold panel stays bold.
TEST(Look, FontSetsOnlyTheStylesNamed) {
    QWidget panel;
    QFont bold = panel.font();
    bold.setBold(true);
    panel.setFont(bold);
    auto* label = new QLabel(&panel);
    // Bold must come from the panel: Qt fills in from the parent whatever the label's font leaves
    // unset.
    label->setFont(lookFont(QStringLiteral("Courier New"), 13, FontStyle::Italic));
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->font().pixelSize(), 13);
}

// Only the roles given change colour; a disabled button keeps its own grey.
TEST(Look, TextColourChangesTheRolesGivenInEveryGroup) {
    QWidget w;
    // Taken before the change, as the value to compare with at the end.
    const QColor disabledButtonText = w.palette().color(QPalette::Disabled, QPalette::ButtonText);
    setTextColour(&w, Qt::red, {QPalette::WindowText, QPalette::Text});
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(w.palette().color(group, QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(w.palette().color(group, QPalette::Text), QColor(Qt::red));
    }
    EXPECT_EQ(w.palette().color(QPalette::Disabled, QPalette::ButtonText), disabledButtonText);
}

TEST(StringGrid, CellsAreAddressedByColumnAndRowAndStayInside) {
    // Two rows of three columns: the constructor takes rows first, while setCell takes the column
    // first, so cell (2, 1) is item(1, 2).
    StringGrid grid(2, 3);
    grid.setCellFlags(Qt::ItemIsEnabled);
    grid.setCellAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid.setCell(2, 1, QStringLiteral("x"));
    // Columns run from 0 to 2 and rows from 0 to 1, so these three writes miss by one and must not
    // enlarge the grid.
    grid.setCell(3, 0, QStringLiteral("outside"));
    grid.setCell(0, 2, QStringLiteral("outside"));
    grid.setCell(-1, 0, QStringLiteral("outside"));
    ASSERT_NE(grid.item(1, 2), nullptr);
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.item(1, 2)->flags(), Qt::ItemIsEnabled);
    EXPECT_EQ(grid.item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid.cell(3, 0), QString());
    EXPECT_EQ(grid.cell(0, 0), QString());
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(), 2);
    grid.setCell(2, 1, QStringLiteral("y"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("y"));

    // The total is 40 + 50 + 60 = 150 plus the frame on both sides.
    EXPECT_EQ(grid.setColumnWidths({40, 50, 60}), 2 * grid.frameWidth() + 150);
    EXPECT_EQ(grid.columnWidth(1), 50);
}
