// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/congratulation_window.h"

#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/title_label.h"
#include "toolkit/window_access.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dacilo {
namespace {

// Builds a small dialog that announces a ranking place with its points and blinks both texts. The
// constructor makes the two text labels through this helper, starts a repeating timer and ends
// with setEntry(0, 0), so the window has texts and a size before a caller passes real figures.
// Later calls of setEntry replace both texts and fix the size anew, while each timer tick shows or
// hides the two labels together.
QLabel* blinkingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(lookFont(QStringLiteral("Arial"), 19, FontStyle::Bold | FontStyle::Italic));
    setTextColour(label, Qt::red);
    label->setAlignment(Qt::AlignCenter);
    // A hidden label keeps its room, so the window does not jump while it blinks.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    return label;
}

} // namespace

TForm13::TForm13(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Os melhores"));
    setWindowFlags(FixedDialogFlags);

    MagicLabel1 = makeTitleLabel(QStringLiteral("Novo Recorde"), 32, this);
    Label1 = blinkingLabel(this);
    Label2 = blinkingLabel(this);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setAccessibleName(QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm13::BitBtn1Click);

    Timer1 = new QTimer(this);
    // Each tick is half a blink: 350 ms shown and 350 ms hidden, 700 ms for the whole cycle.
    Timer1->setInterval(350);
    connectCommand(Timer1, &QTimer::timeout, this, &TForm13::Timer1Timer);
    Timer1->start();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    column->addWidget(MagicLabel1, 0, Qt::AlignCenter);
    column->addWidget(Label1);
    column->addWidget(Label2);
    column->addWidget(BitBtn1, 0, Qt::AlignCenter);
    nameControls({{BitBtn1, "BitBtn1"},
                  {MagicLabel1, "MagicLabel1"},
                  {Label1, "Label1"},
                  {Label2, "Label2"},
                  {Timer1, "Timer1"}});
    // Comes last because setEntry measures sizeHint(), which needs the filled layout.
    setEntry(0, 0);
}

void TForm13::setEntry(int place, unsigned points) {
    const QString placeText = QStringLiteral("Colocação: ") + QString::number(place);
    const QString pointsText = QStringLiteral("Pontos: ") + QString::number(points);
    Label1->setText(placeText);
    Label1->setAccessibleName(placeText);
    Label2->setText(pointsText);
    Label2->setAccessibleName(pointsText);
    // The window grows with its texts but never falls below 300 by 200: a hint of 260 by 230 gives
    // 300 by 230.
    const QSize hint = sizeHint().expandedTo(QSize(300, 200));
    setFixedSize(hint);
}

void TForm13::BitBtn1Click() {
    accept();
}

void TForm13::Timer1Timer() {
    // isVisibleTo(this) ignores whether the window itself is on screen, so the toggle also works
    // before it is shown. Label2 copies the state worked out from Label1, which keeps the two in
    // step.
    const bool show = !Label1->isVisibleTo(this);
    Label1->setVisible(show);
    Label2->setVisible(show);
}

} // namespace dacilo
