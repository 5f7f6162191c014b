// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/removal_dialog.h"

#include "data/opened_file.h"
#include "data/record_file.h"
#include "students/student_removal.h"
#include "students/teacher_password.h"
#include "students/teacher_password_dialog.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/message_boxes.h"
#include "toolkit/paced_gauge.h"
#include "toolkit/window_access.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

namespace dacilo {

TForm8::TForm8(const QString& dataDir, const QString& activeName, QWidget* parent)
    : QDialog(parent), dataDir_(dataDir), activeName_(activeName) {
    setWindowTitle(QStringLiteral("Remover"));
    setWindowFlags(CloseBoxDialogFlags);

    cb1 = new QComboBox(this);
    cb1->setEditable(false);
    cb1->setMinimumContentsLength(StudentNameCapacity);
    cb1->setAccessibleName(QStringLiteral("Nome:"));
    Label1 = captionLabel(QStringLiteral("Nome:"), this);
    Label1->setBuddy(cb1);

    BitBtn1 = pictureButton(QStyle::SP_TrashIcon, QStringLiteral("&Remover"), this);
    Button1 = new QPushButton(QStringLiteral("&Sair"), this);
    Button1->setAccessibleName(QStringLiteral("Sair"));
    Button1->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label1);
    nameRow->addWidget(cb1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(Button1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(nameRow);
    column->addSpacing(8);
    column->addLayout(buttons);
    // A single, fixed border.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The progress panel lies over the whole dialog while a removal runs.
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Label3D1 = new QLabel(QStringLiteral("Removendo  aluno... Aguarde..."), Panel1);
    Label3D1->setAccessibleName(Label3D1->text());
    Label3D1->setAlignment(Qt::AlignCenter);
    QFont raised = Label3D1->font();
    raised.setBold(true);
    Label3D1->setFont(raised);
    Gauge1 = new QProgressBar(Panel1);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setFormat(QStringLiteral("%p%"));
    Gauge1->setAccessibleName(Label3D1->text());
    auto* panelColumn = new QVBoxLayout(Panel1);
    panelColumn->addWidget(Label3D1);
    panelColumn->addWidget(Gauge1);
    Panel1->hide();
    nameControls({{Label1, "Label1"},
                  {cb1, "cb1"},
                  {BitBtn1, "BitBtn1"},
                  {Button1, "Button1"},
                  {Panel1, "Panel1"},
                  {Gauge1, "Gauge1"},
                  {Label3D1, "Label3D1"}});
    paced_ = PacedGauge(Gauge1);

    connectCommand(cb1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            cb1Click();
        }
    });
    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm8::Button2Click);
    connectCommand(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
}

bool TForm8::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        // One showing can bring both events; whichever comes second finds listFilled_ set and does
        // nothing.
        runCommand([this] { FormActivate(); });
        break;
    case QEvent::Hide:
        // A later showing fills the list afresh.
        listFilled_ = false;
        break;
    default:
        break;
    }
    return handled;
}

void TForm8::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Panel1->setGeometry(rect());
}

void TForm8::closeEvent(QCloseEvent* e) {
    // A removal that has begun runs to its end.
    if (removing_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TForm8::FormActivate() {
    // The dialog becomes active again after each of its message boxes; the list is
    // filled only once, so that a list index + 1 stays a record number.
    if (listFilled_) {
        return;
    }
    // Set before the reading, so that a reading that throws is not tried again at the next
    // activation of the same showing.
    listFilled_ = true;
    cb1->clear();
    FillList();
}

void TForm8::FillList() {
    StudentFile students(dataDir_, StudentsFileName);
    OpenedFile opened(students);
    // With a count of 5, last is 4 and records 1 to 4 become rows 0 to 3. With a count of 0 or 1
    // the loop does not run and the list stays empty.
    const int last = students.count() - 1;
    QStringList names;
    for (int k = 1; k <= last; ++k) {
        names.append(students.readAt(k).Name);
    }
    opened.close();
    // Adding to an empty box selects its first row; unblocked, that would run cb1Click for a
    // student nobody picked.
    const QSignalBlocker quiet(cb1);
    cb1->addItems(names);
    cb1->setCurrentIndex(-1);
}

void TForm8::cb1Click() {
    const int index = cb1->currentIndex();
    if (index < 0) {
        return;
    }
    // Emptied first: if the reading throws, Button2Click finds no name and stops, instead of
    // removing the student picked before.
    selectedName_.clear();
    StudentFile students(dataDir_, StudentsFileName);
    OpenedFile opened(students);
    selectedName_ = students.readAt(index + 1).Name;
    opened.close();
}

void TForm8::ShowProgress(int value) {
    // The gauge takes every step but is painted at most every 40 ms, without the event
    // loop: the user's clicks and keys wait until the removal is over.
    paced_.set(value);
}

void TForm8::Button2Click() {
    if (cb1->currentText().isEmpty() || selectedName_.isEmpty()) {
        return;
    }
    if (cb1->currentText() == activeName_) {
        showInformation(
            QStringLiteral("Este nome está ativo !! Não é possível remover no momento!"), this);
        return;
    }
    // With a teacher's password set, removing is the teacher's: No is the default answer
    // and the password is asked.
    const QString question = QStringLiteral("Remover aluno ") + selectedName_ + QLatin1Char('?');
    if (teacherPasswordSet(dataDir_)) {
        if (!askYesNoDefaultNo(question, this) || !teacherAllowsInWindow(dataDir_, this)) {
            return;
        }
    } else if (!askYesNo(question, this)) {
        return;
    }

    removalRan_ = true;
    Gauge1->setValue(0);
    Panel1->setGeometry(rect());
    Panel1->raise();
    Panel1->show();
    // The panel is painted before the removal starts: nothing else runs until it ends.
    Panel1->repaint();
    bool failed = true;
    {
        struct Running {
            bool& flag;
            explicit Running(bool& f) : flag(f) { flag = true; }
            ~Running() { flag = false; }
        } running(removing_);
        // A failure shows the stop box as every command's does, and the dialog goes on.
        runCommand([&] {
            RemoveStudent(dataDir_, selectedName_, [this](int value) { ShowProgress(value); });
            failed = false;
        });
    }
    if (!failed) {
        showInformation(QStringLiteral("O nome do aluno e todos os seus dados foram apagados!!"),
                        this);
    }
    // Also after a failure: the panel goes so that the dialog stays usable, and the list
    // is read again, since a failure after the students were written back has renumbered
    // them.
    Panel1->hide();
    cb1->clear();
    FillList();
}

void TForm8::Button1Click() {
    // Going through close() rather than reject() lets closeEvent turn the request down while a
    // removal runs.
    close();
}

} // namespace dacilo
