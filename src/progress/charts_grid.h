// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/string_grid.h"

#include <QString>

class QLabel;

namespace dacilo {

// The table of the charts window, addressed as cells (column, row) counted from 0 with
// one fixed row and one fixed column: row 0 is the header row (the lesson numbers),
// column 0 the header column (the attempt numbers), cell (0, 0) the corner. The fixed
// row and column stand in the table's headers, so they stay in sight while the rest
// scrolls; the table's own rows and columns are the cells from (1, 1) on.
class ChartsGrid final : public StringGrid {
    Q_OBJECT
public:
    explicit ChartsGrid(QWidget* parent = nullptr);

    // Counts that include the fixed row and column; never below 1.
    int gridColCount() const { return columnCount() + 1; }
    int gridRowCount() const { return rowCount() + 1; }
    void setGridColCount(int columns);
    void setGridRowCount(int rows);

    // The text of a cell; empty outside the grid. Writing outside the grid does nothing.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Empties every cell, the fixed ones too.
    void clearCells();

    QLabel* corner() const { return corner_; }

protected:
    void updateGeometries() override;

private:
    void fillHeaders();

    QLabel* corner_ = nullptr;
};

} // namespace dacilo
