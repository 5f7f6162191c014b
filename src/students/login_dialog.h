// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/window_access.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dacilo {

// "Senha": the student picks his name and types his password. The answer is OK only
// after OK was pressed in this showing; Cancel and the close box leave Cancel.
class TForm2 final : public QDialog {
    Q_OBJECT
public:
    // names are the students in record order; none of them is picked at first.
    explicit TForm2(const QStringList& names = {}, QWidget* parent = nullptr);

    // OK after "OK" was pressed in the last showing, Cancel otherwise.
    bool answeredOk() const { return result() == QDialog::Accepted; }
    // The record number of the picked name, -1 while none is picked.
    int chosenIndex() const;
    // The password as typed.
    QString typedPassword() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    void Cb1Click();
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel* Label1 = nullptr;
    QComboBox* Cb1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* t2Senha = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // A name picked from the open list (by mouse or keyboard) sends the focus on to the
    // password entry; the arrow keys on the closed list only step through the names.
    bool listOpen_ = false;
};

} // namespace dacilo
