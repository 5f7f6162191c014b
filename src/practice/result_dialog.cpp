// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/result_dialog.h"

#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/title_label.h"
#include "toolkit/window_access.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace dacilo {
namespace {

// Builds the dialog that shows how a finished lesson went, and fills it in. The constructor
// creates the labels without figures and lays them out in two columns; setFigures() then puts the
// texts in and can be called again for another lesson, since it replaces each figure. The captions
// of the result labels pass through setCaption(), so the text on screen and the accessible name
// stay the same. Nothing is calculated here: the accuracy, date and duration arrive as finished
// text.
QLabel* resultLabel(QWidget* parent, int pixelSize = 16) {
    auto* label = new QLabel(parent);
    label->setFont(lookFont(QStringLiteral("Times New Roman"), pixelSize,
                            FontStyle::Bold | FontStyle::Underline));
    setTextColour(label, Qt::black);
    return label;
}

} // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Resultado"));
    // A single border with the system menu only: no minimize, maximize or help button.
    setWindowFlags(FixedDialogFlags);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    MagicLabel1 = makeTitleLabel(QStringLiteral("Resultado da Lição"), 28, Panel1);
    L1 = resultLabel(Panel1);
    l2 = resultLabel(Panel1);
    l3 = resultLabel(Panel1);
    Label6 = resultLabel(Panel1);
    // The only result label with a fixed text: setFigures() leaves it alone and writes the outcome
    // into l4 beside it.
    setCaption(Label6, QStringLiteral("Resultado: "));
    l4 = resultLabel(Panel1, 21);
    l5 = resultLabel(Panel1);
    l6 = resultLabel(Panel1);

    MagicButton1 = new QPushButton(QStringLiteral("Sair"), Panel1);
    MagicButton1->setAccessibleName(QStringLiteral("Sair"));
    // Enter closes the dialog as well as a click.
    MagicButton1->setDefault(true);
    connectCommand(MagicButton1, &QPushButton::clicked, this, &TForm5::Button1Click);

    // Created without a parent; column->addLayout() below hands it over to the layout of Panel1.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    grid->addWidget(L1, 0, 0);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(l3, 2, 0);
    auto* verdictRow = new QHBoxLayout;
    verdictRow->setSpacing(0);
    verdictRow->addWidget(Label6);
    verdictRow->addWidget(l4);
    // The stretch takes the spare width, so that the outcome stays directly after its caption
    // instead of drifting across the column.
    verdictRow->addStretch(1);
    grid->addLayout(verdictRow, 3, 0);
    grid->addWidget(l5, 0, 1);
    grid->addWidget(l6, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(14);
    column->addWidget(MagicLabel1, 0, Qt::AlignCenter);
    column->addLayout(grid);
    column->addWidget(MagicButton1, 0, Qt::AlignCenter);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(Panel1);
    // A single, fixed border: the dialog takes the size its texts need, at least the
    // design size, and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // The outer layout adds a margin of 6 on each side, so 508 by 248 for the panel makes the
    // dialog at least 520 by 260.
    Panel1->setMinimumSize(520 - 12, 260 - 12);
    nameControls({{MagicButton1, "MagicButton1"},
                  {Panel1, "Panel1"},
                  {MagicLabel1, "MagicLabel1"},
                  {L1, "L1"},
                  {l2, "l2"},
                  {l3, "l3"},
                  {Label6, "Label6"},
                  {l4, "l4"},
                  {l5, "l5"},
                  {l6, "l6"}});
}

void TForm5::setFigures(const Figures& figures) {
    setCaption(L1, figures.first);
    setCaption(l2, QStringLiteral("Velocidade: ") + QString::number(figures.speed) +
                       QStringLiteral(" teclas/minuto"));
    setCaption(l3, QStringLiteral("Precisão: ") + figures.accuracy);
    setCaption(l4, figures.outcome);
    setCaption(l5, QStringLiteral("Data: ") + figures.date);
    setCaption(l6, QStringLiteral("Duraçao: ") + figures.duration);
}

void TForm5::setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

void TForm5::Button1Click() {
    accept();
}

} // namespace dacilo
