// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/window_access.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

namespace dacilo {

// "Licoes": the choice of the lesson to type, from 1 to the highest lesson the student
// may take. It has no close box and ignores Escape: it closes only through OK, and
// always with a lesson the student may take.
class TForm4 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Offers lessons 1..allowedLesson of totalLessons: the captions name both, the spin
    // edit starts at allowedLesson, and a lesson above it is refused with a box.
    void offer(int allowedLesson, int totalLessons);
    // The lesson chosen, within 1..allowedLesson.
    int chosenLesson() const;

public slots:
    // Escape and the window manager's close command leave the dialog open.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    // Puts a lesson above the limit back to the limit, after a box that says why.
    void SpinLicaoChange();
    // "OK": takes the lesson as typed and closes.
    void BitBtn1Click();

    QSpinBox* SpinLicao = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblMax = nullptr;

    int allowedLesson_ = 1;
    int totalLessons_ = 1;
    bool guarding_ = false;
};

} // namespace dacilo
