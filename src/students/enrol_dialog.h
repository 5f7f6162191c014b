// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dacilo {

// Enrolment: a name, a starting level and a password make a new record at the end of
// the students file. Any number of students can be saved in one showing.
class TForm3 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(const QString& dataDir, QWidget* parent = nullptr);

private:
    template <class> friend struct testing_support::WindowAccess;

    // "Novo": empties the entries for the next student.
    void Button1Click();
    // "Salvar": enrols the student the entries name.
    void Button2Click();
    // "Sair": closes the dialog.
    void Button3Click();

    QPushButton* button1 = nullptr;
    QPushButton* button2 = nullptr;
    QPushButton* button3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* cb1 = nullptr;
    QLineEdit* Edit2 = nullptr;

    QString dataDir_;
};

} // namespace dacilo
