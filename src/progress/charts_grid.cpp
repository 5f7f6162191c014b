// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/charts_grid.h"

#include "toolkit/look.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>

namespace dacilo {
namespace {

// Presents a table widget as one grid whose row 0 and column 0 are fixed cells. Those cells are
// really the table's headers, and the one where they meet is the label corner_, so cell() and
// setCell() pick the store by position and take one off the index to reach it. The two setters
// that change the size also run fillHeaders(), on which setCell() and clearCells() depend, since
// they use header items without a null test. updateGeometries() keeps the label over the table's
// own corner.
constexpr int RowHeight = 20;
constexpr int ColumnWidth = 64;
constexpr Qt::Alignment CellAlignment = Qt::AlignRight | Qt::AlignVCenter;

QFont gridFont() {
    QFont f = lookFont(QStringLiteral("Courier New"), 13, FontStyle::Bold);
    // Leads to a typewriter-like substitute where Courier New is not installed.
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

} // namespace

ChartsGrid::ChartsGrid(QWidget* parent) : StringGrid(1, 1, parent), corner_(new QLabel(this)) {
    setFont(gridFont());
    setCellFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setCellAlignment(CellAlignment);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setFont(gridFont());
        header->setDefaultAlignment(CellAlignment);
        header->setSectionsClickable(false);
        // A style's own minimum can be more than 20 and would keep the rows from being that low.
        header->setMinimumSectionSize(RowHeight);
    }
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setFixedWidth(ColumnWidth);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    horizontalHeader()->setFixedHeight(RowHeight);

    corner_->setFont(gridFont());
    corner_->setAlignment(CellAlignment);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
    corner_->setForegroundRole(QPalette::ButtonText);
    corner_->setContentsMargins(0, 0, 4, 0);
    fillHeaders();
}

// A header without an item would show a number of its own; every fixed cell gets one.
void ChartsGrid::fillHeaders() {
    for (int c = 0; c < columnCount(); ++c) {
        // Existing items stay, so the header texts of the remaining columns outlive a change of
        // size.
        if (!horizontalHeaderItem(c)) {
            setHorizontalHeaderItem(c, makeItem());
        }
    }
    for (int r = 0; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r)) {
            setVerticalHeaderItem(r, makeItem());
        }
    }
}

void ChartsGrid::setGridColCount(int columns) {
    // The count includes the fixed column: 8 gives seven table columns, and 1 or less gives none.
    setColumnCount(std::max(columns, 1) - 1);
    fillHeaders();
}

void ChartsGrid::setGridRowCount(int rows) {
    setRowCount(std::max(rows, 1) - 1);
    fillHeaders();
}

QString ChartsGrid::cell(int column, int row) const {
    // Positions count the fixed cells: (3, 0) is header item 2, and (3, 2) is table cell (2, 1).
    if (column < 0 || row < 0 || column >= gridColCount() || row >= gridRowCount()) {
        return {};
    }
    const QTableWidgetItem* item = nullptr;
    if (column == 0 && row == 0) {
        return corner_->text();
    } else if (row == 0) {
        item = horizontalHeaderItem(column - 1);
    } else if (column == 0) {
        item = verticalHeaderItem(row - 1);
    } else {
        return StringGrid::cell(column - 1, row - 1);
    }
    return item ? item->text() : QString();
}

void ChartsGrid::setCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0 || column >= gridColCount() || row >= gridRowCount()) {
        return;
    }
    if (column == 0 && row == 0) {
        corner_->setText(text);
        corner_->setAccessibleName(text);
        // The fixed column is as wide as the corner's text needs.
        const int needed = QFontMetrics(corner_->font()).horizontalAdvance(text) + 8;
        verticalHeader()->setFixedWidth(std::max(ColumnWidth, needed));
    } else if (row == 0) {
        horizontalHeaderItem(column - 1)->setText(text);
    } else if (column == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else {
        StringGrid::setCell(column - 1, row - 1, text);
    }
}

void ChartsGrid::clearCells() {
    corner_->clear();
    corner_->setAccessibleName(QString());
    // Removes the cell items but not the header items, whose texts are therefore emptied one by
    // one.
    clearContents();
    for (int c = 0; c < columnCount(); ++c) {
        horizontalHeaderItem(c)->setText(QString());
    }
    for (int r = 0; r < rowCount(); ++r) {
        verticalHeaderItem(r)->setText(QString());
    }
}

void ChartsGrid::updateGeometries() {
    // The base class goes first, because it places the headers and the corner button whose
    // geometry is copied below.
    QTableWidget::updateGeometries();
    // The corner cell covers the table's corner button.
    if (auto* button = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner_->setGeometry(button->geometry());
    } else {
        corner_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(),
                             horizontalHeader()->height());
    }
    // Label and button are both children of the table, so the label has to be on top to hide the
    // button.
    corner_->raise();
}

} // namespace dacilo
