// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/string_grid.h"

#include <QHeaderView>

namespace dacilo {

// Keeps a table of texts in which a cell gets its item when it is first written; until then it
// reads as empty. Callers give (column, row), while the QTableWidget calls underneath take (row,
// column), so the order is swapped here. Flags and alignment go into an item as it is made, so set
// them before writing the cells meant to have them.
StringGrid::StringGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent), cellFlags_(QTableWidgetItem().flags()) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
}

void StringGrid::setShowOnly() {
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QTableWidgetItem* StringGrid::makeItem(const QString& text) const {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(cellFlags_);
    if (cellAlignment_) {
        item->setTextAlignment(*cellAlignment_);
    }
    return item;
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount()) {
        return;
    }
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
    } else {
        // A cell that already has an item keeps that item's flags and alignment; a new one takes
        // the current settings and belongs to the table.
        setItem(row, column, makeItem(text));
    }
}

int StringGrid::setColumnWidths(const std::vector<int>& widths) {
    // The frame counts on both sides: with a frame of 1 and widths 50 and 70 the result is 2 + 120
    // = 122.
    int width = 2 * frameWidth();
    for (std::size_t c = 0; c < widths.size(); ++c) {
        setColumnWidth(int(c), widths[c]);
        width += widths[c];
    }
    return width;
}

} // namespace dacilo
