// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTableWidget>

#include <optional>
#include <vector>

namespace dacilo {

// A table of texts, one item a cell, addressed as (column, row) counted from 0. Nobody
// types into it; its rows and columns keep the sizes they are given.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int rows, int columns, QWidget* parent = nullptr);

    // A table only read: nothing in it is chosen, it takes no focus (so no cell is marked
    // as the current one), it shows every row and column at once, without scroll bars
    // and without the row header.
    void setShowOnly();

    // What the cells made from now on get: their flags and, when given, their alignment.
    void setCellFlags(Qt::ItemFlags flags) { cellFlags_ = flags; }
    void setCellAlignment(Qt::Alignment alignment) { cellAlignment_ = alignment; }

    // The text of a cell; empty outside the table. Writing outside the table does nothing.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Gives each column its width; returns the width they take with the table's frame.
    int setColumnWidths(const std::vector<int>& widths);

protected:
    QTableWidgetItem* makeItem(const QString& text = QString()) const;

private:
    Qt::ItemFlags cellFlags_;
    std::optional<Qt::Alignment> cellAlignment_;
};

} // namespace dacilo
