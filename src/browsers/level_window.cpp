// SPDX-License-Identifier: GPL-3.0-or-later
#include "browsers/level_window.h"

#include "data/opened_file.h"
#include "data/record_file.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/string_grid.h"
#include "toolkit/window_access.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace dacilo {
namespace {

// Shows a fixed table with one column for each level and two rows of requirements. The constructor
// makes every cell, with the headers filled in and the values empty, and sizes the grid to fit
// exactly. When the window becomes active, changeEvent leads through FormActivate to fillTable,
// which reads the level records in order and writes over the value cells. The arrays below must
// agree with one another, as the grid takes its row and column counts from the two size arrays and
// the headers are looked up by the same indexes.
constexpr int LevelCount = 5;
// One header column and the five level columns, so six entries against a LevelCount of 5.
constexpr std::array<int, 6> ColumnWidths{64, 64, 64, 78, 80, 75};
constexpr std::array<int, 3> RowHeights{24, 27, 25};

const std::array<QString, 6> ColumnHeaders{
    QString(),
    QStringLiteral("Iniciante"),
    QStringLiteral("Basico"),
    QStringLiteral("Intermediário"),
    QStringLiteral("Avançado"),
    QStringLiteral("Profissional"),
};
const std::array<QString, 3> RowHeaders{QString(), QStringLiteral("Velocidade"),
                                        QStringLiteral("Precisão")};

constexpr int SpeedRow = 1;
constexpr int PrecisionRow = 2;

} // namespace

TForm10::TForm10(QString dataDir, QWidget* parent) : QDialog(parent), dataDir_(std::move(dataDir)) {
    const QString caption = QStringLiteral("Niveis de dificuldade");
    setWindowCaption(this, caption);
    // The system menu only: no minimize, maximize or help button.
    setWindowFlags(FixedDialogFlags);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* grid = new StringGrid(int(RowHeights.size()), int(ColumnWidths.size()), Panel1);
    Grid1 = grid;
    Grid1->setAccessibleName(caption);
    // The fixed row and column are cells of the grid, as the level names and the two
    // requirements are part of the table itself.
    grid->setShowOnly();
    Grid1->horizontalHeader()->hide();
    Grid1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Grid1->setFont(lookFont(QStringLiteral("Times New Roman"), 11, FontStyle::Bold));

    grid->setCellFlags(Qt::ItemIsEnabled);
    grid->setCellAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QBrush fixedBrush = Grid1->palette().button();
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        for (int c = 0; c < Grid1->columnCount(); ++c) {
            // setCell takes the column first, while item() takes the row first. The value cells
            // are set too, with empty text, because fillTable later writes through item() without
            // testing for null.
            grid->setCell(c, r,
                          r == 0   ? ColumnHeaders[std::size_t(c)]
                          : c == 0 ? RowHeaders[std::size_t(r)]
                                   : QString());
            if (r == 0 || c == 0) {
                Grid1->item(r, c)->setBackground(fixedBrush);
            }
        }
    }
    const int width = grid->setColumnWidths({ColumnWidths.begin(), ColumnWidths.end()});
    // The rows add up to 24 + 27 + 25 = 76 pixels, and the frame is added above and below, so the
    // table fits without scrolling.
    int height = 2 * Grid1->frameWidth();
    for (int r = 0; r < int(RowHeights.size()); ++r) {
        Grid1->setRowHeight(r, RowHeights[std::size_t(r)]);
        height += RowHeights[std::size_t(r)];
    }
    Grid1->setFixedSize(width, height);

    b2 = new QPushButton(QStringLiteral("Sair"), Panel1);
    b2->setAccessibleName(QStringLiteral("Sair"));
    // As the default button it also answers to Enter.
    b2->setDefault(true);
    connectCommand(b2, &QPushButton::clicked, this, &TForm10::b2Click);

    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(12, 12, 12, 10);
    column->setSpacing(12);
    column->addWidget(Grid1, 0, Qt::AlignCenter);
    column->addWidget(b2, 0, Qt::AlignCenter);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);
    nameControls({{Panel1, "Panel1"}, {Grid1, "Grid1"}, {b2, "b2"}});
    setFixedSize(sizeHint());
}

void TForm10::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (activation_.isFreshActivation(this, event)) {
        runCommand([this] { FormActivate(); });
    }
}

void TForm10::FormActivate() {
    fillTable();
}

void TForm10::fillTable() {
    LevelFile levels(dataDir_, LevelsFileName);
    OpenedFile opened(levels);
    for (int i = 0; i < LevelCount; ++i) {
        // Record i belongs to column i + 1, because column 0 has the row headers: record 0 fills
        // "Iniciante" and record 4 "Profissional". The order of the records in the file therefore
        // decides which level a figure is shown under.
        const TLevelRec rec = levels.readAt(i);
        Grid1->item(SpeedRow, i + 1)->setText(QString::number(rec.MinSpeed));
        Grid1->item(PrecisionRow, i + 1)->setText(QString::number(rec.MinPrecision) + u'%');
    }
    opened.close();
}

void TForm10::b2Click() {
    accept();
}

} // namespace dacilo
