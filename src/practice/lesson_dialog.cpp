// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/lesson_dialog.h"

#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/message_boxes.h"
#include "toolkit/window_access.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace dacilo {
namespace {

// Builds the modal dialog in which a lesson number is picked, and keeps that number within the
// student's limit. offer() stores the limit and the lesson total and belongs before the dialog is
// shown, since both start at 1. From then on a change of the spin edit goes through
// SpinLicaoChange(), which puts a number above the limit back after a message. OK closes the
// dialog, and chosenLesson() gives the caller the number, clamped once more to the same limit.
QFont timesBold16() {
    return lookFont(QStringLiteral("Times New Roman"), 16, FontStyle::Bold);
}

// Labels, the spin edit and the button draw their texts in one colour.
void setAllTextColour(QWidget* w, const QColor& colour) {
    // A label draws with WindowText, an edit field with Text and a button with ButtonText, so all
    // three roles are set.
    setTextColour(w, colour, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

QLabel* makeLabel(const QString& caption, const QColor& colour, QWidget* parent) {
    QLabel* label = captionLabel(caption, timesBold16(), parent);
    setAllTextColour(label, colour);
    return label;
}

} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent, TitleOnlyDialogFlags) {
    setWindowTitle(QStringLiteral("Licoes"));
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    setBackground(Panel1, Qt::yellow);

    Label1 = makeLabel(QStringLiteral("Selecione a licao   desejada:"), Qt::blue, Panel1);
    lblTotal = makeLabel(QString(), Qt::red, Panel1);
    lblMax = makeLabel(QString(), Qt::red, Panel1);

    SpinLicao = new QSpinBox(Panel1);
    SpinLicao->setRange(1, 100);
    SpinLicao->setFont(timesBold16());
    setAllTextColour(SpinLicao, Qt::blue);
    // QSpinBox keeps its line edit protected, so it is looked up as a child. Three characters are
    // enough for the top of the range, 100.
    if (auto* edit = SpinLicao->findChild<QLineEdit*>()) {
        edit->setMaxLength(3);
    }
    setHint(SpinLicao, QStringLiteral("Clique o botao para selecionar | licao desejada"));
    SpinLicao->setAccessibleName(Label1->text());
    Label1->setBuddy(SpinLicao);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    QFont buttonFont = BitBtn1->font();
    buttonFont.setBold(true);
    BitBtn1->setFont(buttonFont);
    setAllTextColour(BitBtn1, Qt::red);
    BitBtn1->setAccessibleName(BitBtn1->text());
    BitBtn1->setDefault(true);

    auto* panelColumn = new QVBoxLayout(Panel1);
    panelColumn->setContentsMargins(12, 10, 12, 10);
    panelColumn->setSpacing(8);
    panelColumn->addWidget(Label1);
    panelColumn->addWidget(SpinLicao, 0, Qt::AlignLeft);
    panelColumn->addWidget(lblTotal);
    panelColumn->addWidget(lblMax);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(Panel1);
    column->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);
    nameControls({{SpinLicao, "SpinLicao"},
                  {BitBtn1, "BitBtn1"},
                  {Panel1, "Panel1"},
                  {Label1, "Label1"},
                  {lblTotal, "lblTotal"},
                  {lblMax, "lblMax"}});

    // Connected after setRange(), which moves a new spin box from 0 to 1 and would already call
    // the handler.
    connectCommand(SpinLicao, &QSpinBox::valueChanged, this, &TForm4::SpinLicaoChange);
    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
}

void TForm4::offer(int allowedLesson, int totalLessons) {
    const QString max = QStringLiteral("Licao permitida até: ") + QString::number(allowedLesson);
    lblMax->setText(max);
    lblMax->setAccessibleName(max);
    const QString total = QStringLiteral("Total de licões :") + QString::number(totalLessons);
    lblTotal->setText(total);
    lblTotal->setAccessibleName(total);
    // The limits must be in place before setValue(), whose change signal runs SpinLicaoChange():
    // with the initial limit of 1 still stored, offering lesson 5 would be refused with a box.
    allowedLesson_ = allowedLesson;
    totalLessons_ = totalLessons;
    SpinLicao->setValue(allowedLesson);
}

int TForm4::chosenLesson() const {
    // The inner max keeps the upper bound from falling below 1, as std::clamp requires. With a
    // limit of 5, a value of 7 gives 5; with a limit of 0 the result is 1.
    return std::clamp(SpinLicao->value(), 1, std::max(1, allowedLesson_));
}

void TForm4::SpinLicaoChange() {
    const int v = SpinLicao->value();
    if (v <= allowedLesson_) {
        return;
    }
    // A change that arrives while the refusal is still open (a held spin button) is
    // put back without a second box.
    if (!guarding_) {
        guarding_ = true;
        // With 5 lessons allowed out of 40, 41 brings the end-of-lessons text and 6 the refusal.
        showInformation(v > totalLessons_ ? QStringLiteral("Fim das licoes  !!!")
                                          : QStringLiteral("Acesso negado !!!"),
                        this);
        guarding_ = false;
    }
    // This change calls the handler again, which returns at its first test because the value now
    // equals the limit.
    SpinLicao->setValue(allowedLesson_);
}

void TForm4::BitBtn1Click() {
    // Text being typed is taken as it stands (an unfinished number falls back to the
    // last value), and a refused value goes back to the limit.
    SpinLicao->interpretText();
    accept();
}

void TForm4::paintEvent(QPaintEvent*) {
    // Red, rising from dark at the bottom to bright at the top.
    paintRisingGradient(this, QColor(96, 0, 0), QColor(255, 40, 40));
}

} // namespace dacilo
