// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/login_dialog.h"

#include "data/records.h"
#include "students/upper_case_validator.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/window_access.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace dacilo {

// Asks for a student's name and password and leaves both for the caller to read; the password is
// not compared with anything here. The constructor builds the window with OK disabled, and picking
// a name enables it. The event filter on the list's popup keeps listOpen_, which Cb1Click reads to
// decide whether the focus moves on to the password.
TForm2::TForm2(const QStringList& names, QWidget* parent) : QDialog(parent, CloseBoxDialogFlags) {
    setWindowTitle(QStringLiteral("Senha"));
    setModal(true);

    QFont labelFont = font();
    labelFont.setBold(true);

    Label1 = new QLabel(QStringLiteral("Selecione o nome:"), this);
    Label1->setFont(labelFont);
    setTextColour(Label1, Qt::white);
    Label1->setAccessibleName(Label1->text());

    Cb1 = new QComboBox(this);
    Cb1->setEditable(false);
    Cb1->setMinimumContentsLength(StudentNameCapacity);
    // The width follows the minimum length set above and not the longest name, so it is the same
    // for every list of students.
    Cb1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cb1->setAccessibleName(Label1->text());
    Label1->setBuddy(Cb1);
    Cb1->addItems(names);
    // No name is picked until the student picks one.
    Cb1->setCurrentIndex(-1);

    Label2 = new QLabel(QStringLiteral("Entre com a senha:"), this);
    Label2->setFont(labelFont);
    setTextColour(Label2, Qt::white);
    Label2->setAccessibleName(Label2->text());

    t2Senha = new QLineEdit(this);
    t2Senha->setMaxLength(PasswordCapacity);
    t2Senha->setEchoMode(QLineEdit::Password);
    t2Senha->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // Capitals as typed, and only what the students file can hold: the entry of the
    // enrolment, so that a password typed there is typed the same way here.
    t2Senha->setValidator(new UpperCaseValidator(t2Senha));
    t2Senha->setAccessibleName(Label2->text());
    Label2->setBuddy(t2Senha);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setAccessibleName(BitBtn1->text());
    BitBtn1->setEnabled(false);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setAccessibleName(BitBtn2->text());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(6);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Cb1, 1, 0);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(t2Senha, 3, 0);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 4, 0);
    grid->setRowMinimumHeight(4, 40);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    nameControls({{Label1, "Label1"},
                  {Cb1, "Cb1"},
                  {Label2, "Label2"},
                  {t2Senha, "t2Senha"},
                  {BitBtn1, "BitBtn1"},
                  {BitBtn2, "BitBtn2"}});

    // activated comes only from the user's own choice, and also when the current name is picked
    // again, so reopening the list and confirming the same name still moves the focus.
    connectCommand(Cb1, &QComboBox::activated, this, &TForm2::Cb1Click);
    // The list drops down in a window of its own, and its Show and Hide events tell whether it is
    // open.
    Cb1->view()->window()->installEventFilter(this);
    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connectCommand(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
}

int TForm2::chosenIndex() const {
    return Cb1->currentIndex();
}

QString TForm2::typedPassword() const {
    return t2Senha->text();
}

// With the list closed, an arrow key from name 2 to name 3 enables OK but keeps the focus, so the
// student can go on stepping.
void TForm2::Cb1Click() {
    BitBtn1->setEnabled(Cb1->currentIndex() >= 0);
    if (listOpen_ && Cb1->currentIndex() >= 0) {
        listOpen_ = false;
        t2Senha->setFocus(Qt::OtherFocusReason);
    }
}

// Hide comes before the pick is signalled, so the flag is cleared only on the next turn of the
// event loop; clearing it at once would make Cb1Click take the pick for an arrow key.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        listOpen_ = true;
    } else if (event->type() == QEvent::Hide) {
        // The pick, if any, is told right after the list closes.
        QTimer::singleShot(0, this, [this] { listOpen_ = false; });
    }
    return QDialog::eventFilter(watched, event);
}

// Sets the result that answeredOk() reads. An empty password is let through.
void TForm2::BitBtn1Click() {
    accept();
}

void TForm2::BitBtn2Click() {
    reject();
}

void TForm2::paintEvent(QPaintEvent*) {
    // Rising from deep blue at the bottom to a light blue at the top.
    paintRisingGradient(this, QColor(0, 0, 96), QColor(90, 140, 230));
}

} // namespace dacilo
