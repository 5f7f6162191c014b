// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/enrol_dialog.h"

#include "data/date_text.h"
#include "data/records.h"
#include "students/enrolment.h"
#include "students/upper_case_validator.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/message_boxes.h"
#include "toolkit/window_access.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dacilo {

namespace {

// A caption that names, and leads the keyboard to, the control it stands beside.
QLabel* buddyLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
    QLabel* label = captionLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* upperCaseEntry(int maxLength, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    // QLineEdit does not take ownership of a validator; making the edit its parent deletes the two
    // together.
    edit->setValidator(new UpperCaseValidator(edit));
    edit->setAccessibleName(name);
    return edit;
}

} // namespace

TForm3::TForm3(const QString& dataDir, QWidget* parent) : QDialog(parent), dataDir_(dataDir) {
    setWindowTitle(QStringLiteral("Inserir novos alunos"));
    setWindowFlags(CloseBoxDialogFlags);

    // The tab order follows the order of creation: name, level, password, then the buttons. The
    // entries also have to exist before the labels that take them as buddies.
    Edit1 = upperCaseEntry(StudentNameCapacity, QStringLiteral("Nome:"), this);
    cb1 = new QComboBox(this);
    cb1->setEditable(false);
    // Both the index and the text of the chosen level go to enrolStudent, so the order of this
    // list is part of what is passed on: INICIANTE is 0 and PROFISSIONAL is 4. Inserting a level
    // in the middle would shift the numbers after it.
    cb1->addItems({QStringLiteral("INICIANTE"), QStringLiteral("BASICO"),
                   QStringLiteral("INTERMEDIARIO"), QStringLiteral("AVANÇADO"),
                   QStringLiteral("PROFISSIONAL")});
    // Adding items to an empty combo box selects the first one. Going back to -1 lets Button2Click
    // tell that no level has been chosen yet.
    cb1->setCurrentIndex(-1);
    cb1->setAccessibleName(QStringLiteral("Nivel:"));
    Edit2 = upperCaseEntry(PasswordCapacity, QStringLiteral("Senha:"), this);
    // The password shows as one "*" per character, as the login's entry does.
    Edit2->setEchoMode(QLineEdit::Password);
    // The property takes a character code, and 42 is the asterisk.
    Edit2->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    Label1 = buddyLabel(QStringLiteral("Nome:"), Edit1, this);
    Label2 = buddyLabel(QStringLiteral("Nivel:"), cb1, this);
    Label3 = buddyLabel(QStringLiteral("Senha:"), Edit2, this);

    button1 = pictureButton(QStyle::SP_FileIcon, QStringLiteral("Novo"), this);
    button2 = pictureButton(QStyle::SP_DialogSaveButton, QStringLiteral("Salvar"), this);
    button3 = pictureButton(QStyle::SP_DialogCloseButton, QStringLiteral("&Sair"), this);
    // Enter in an entry saves.
    button2->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(cb1, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit2, 2, 1);
    // Keeps the entries wide enough for about 20 broad capitals in the dialog's font: if a W takes
    // 11 pixels, the column is at least 220 wide.
    fields->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button1);
    buttons->addWidget(button2);
    buttons->addStretch(1);
    buttons->addWidget(button3);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addSpacing(8);
    column->addLayout(buttons);
    nameControls({{button1, "button1"},
                  {button2, "button2"},
                  {button3, "button3"},
                  {Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {Edit1, "Edit1"},
                  {cb1, "cb1"},
                  {Edit2, "Edit2"}});

    connectCommand(button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connectCommand(button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connectCommand(button3, &QPushButton::clicked, this, &TForm3::Button3Click);
}

// Empties the form for another student and writes nothing. The level returns to -1, so the next
// save asks for a fresh choice and does not reuse the last one.
void TForm3::Button1Click() {
    Edit1->clear();
    Edit2->clear();
    cb1->setCurrentIndex(-1);
    Edit1->setFocus();
}

// Checks the name first and the level second, and stops at the first one lacking, so the user sees
// one warning at a time and enrolStudent is not called until both are given.
void TForm3::Button2Click() {
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        showWarning(QStringLiteral("Digite o nome do aluno!!"), this);
        return;
    }
    if (cb1->currentIndex() < 0) {
        showWarning(QStringLiteral("Selecione o nível!!"), this);
        return;
    }

    if (enrolStudent(dataDir_, name, Edit2->text(), cb1->currentIndex(), cb1->currentText(),
                     todayText()) == EnrolOutcome::NameExists) {
        showInformation(QStringLiteral("Este nome já existe!!"), this);
        // Only the name is cleared when it is already taken; the level and password stay, so the
        // user just types another name and saves again.
        Edit1->clear();
        return;
    }
    // The entries keep their contents after a save; Button1Click is what clears them for the next
    // student.
    showInformation(QStringLiteral("Os dados foram gravados com sucesso!!"), this);
}

void TForm3::Button3Click() {
    // Closing a visible QDialog this way rejects it, so exec() returns Rejected even after
    // students were saved. A caller cannot tell from that result whether anyone was enrolled.
    close();
}

} // namespace dacilo
