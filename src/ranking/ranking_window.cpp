// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_window.h"

#include "toolkit/column_width.h"

#include "data/opened_file.h"
#include "data/record_file.h"
#include "ranking/ranking_update.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/string_grid.h"
#include "toolkit/window_access.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <vector>

namespace dacilo {
namespace {

// Shows the six records of the ranking file in a grid, one row for each place. The constructor
// only lays the window out, with place numbers and empty cells, and reads no file. When
// activation_ accepts an activation, changeEvent runs FormActivate, and fillGrid then reads the
// records and overwrites the name, points and date cells. Rows follow the order of the file;
// nothing is sorted here.
constexpr std::array<int, 4> ColumnWidths{64, 209, 64, 64};

QLabel* raisedTitle(const QString& caption, QWidget* parent) {
    QLabel* label = captionLabel(
        caption, lookFont(QStringLiteral("Times New Roman"), 32, FontStyle::Bold), parent);
    setTextColour(label, Qt::blue);
    // Light from the upper left: a dark edge below and to the right lifts the text.
    auto* edge = new QGraphicsDropShadowEffect(label);
    edge->setOffset(1.5, 1.5);
    // Without blur the shadow stays a sharp copy of the letters, which reads as an edge and not as
    // a soft shade.
    edge->setBlurRadius(0);
    edge->setColor(QColor(0, 0, 96));
    label->setGraphicsEffect(edge);
    return label;
}

} // namespace

TForm12::TForm12(QString dataDir, QWidget* parent) : QDialog(parent), dataDir_(std::move(dataDir)) {
    const QString caption = QStringLiteral("Dacilo 2.0  Recordes");
    setWindowCaption(this, caption);
    setWindowFlags(FixedDialogFlags);

    RzLabel1 = raisedTitle(QStringLiteral("Recordes"), this);

    auto* grid = new StringGrid(RankingPlaces, int(ColumnWidths.size()), this);
    Grid1 = grid;
    Grid1->setAccessibleName(QStringLiteral("Recordes"));
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Posição"), QStringLiteral("Nome"),
                                      QStringLiteral("Pontos"), QStringLiteral("Data")});
    grid->setShowOnly();
    std::vector<int> widths(ColumnWidths.begin(), ColumnWidths.end());
    // Only the date column is measured against its text, with 64 as its design width. The measure
    // uses the grid's present font, so a font set after this line would not be counted.
    widths[3] = columnWidthFor(Grid1->font(), widestDateText(), widths[3]);
    const int width = grid->setColumnWidths(widths);
    for (int r = 0; r < RankingPlaces; ++r) {
        for (int c = 0; c < int(ColumnWidths.size()); ++c) {
            // Row 0 gets place 1. The empty texts matter too: fillGrid writes through item(),
            // which is null for a table cell that has no item, so columns 1 to 3 must be filled
            // before the first activation.
            grid->setCell(c, r, c == 0 ? QString::number(r + 1) : QString());
        }
    }
    // Room for the header and the six rows, so that no scroll bar is ever needed.
    const int height = 2 * Grid1->frameWidth() + Grid1->horizontalHeader()->sizeHint().height() +
                       RankingPlaces * Grid1->verticalHeader()->defaultSectionSize();
    // With a frame of 1, a header of 24 and rows of 30 pixels, for example, the height is 2 + 24 +
    // 180 = 206.
    Grid1->setFixedSize(width, height);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setAccessibleName(QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm12::BitBtn1Click);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(10);
    column->addWidget(RzLabel1, 0, Qt::AlignCenter);
    column->addWidget(Grid1, 0, Qt::AlignCenter);
    column->addWidget(BitBtn1, 0, Qt::AlignCenter);
    nameControls({{RzLabel1, "RzLabel1"}, {Grid1, "Grid1"}, {BitBtn1, "BitBtn1"}});
    setFixedSize(sizeHint());
}

void TForm12::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (activation_.isFreshActivation(this, event)) {
        // Reading the file can fail, and an exception must not leave a Qt event handler, so the
        // filling runs inside runCommand.
        runCommand([this] { FormActivate(); });
    }
}

void TForm12::FormActivate() {
    fillGrid();
}

void TForm12::fillGrid() {
    RankingFile ranking(dataDir_, RankingFileName);
    OpenedFile opened(ranking);
    // Record k goes to row k, and each row is written as soon as it is read. A failure at record 3
    // therefore leaves rows 0 to 2 with new texts and the later rows as they were.
    for (int k = 0; k < RankingPlaces; ++k) {
        const TRankingRec rec = ranking.readAt(k);
        Grid1->item(k, 1)->setText(rec.Name);
        Grid1->item(k, 2)->setText(QString::number(rec.Points));
        Grid1->item(k, 3)->setText(rec.Date);
    }
    opened.close();
}

void TForm12::BitBtn1Click() {
    accept();
}

} // namespace dacilo
