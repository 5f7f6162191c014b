// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    // edit starts at allowedLesson, and SpinLicaoChange guards that limit.
    void offer(int allowedLesson, int totalLessons);
    // The lesson chosen, within 1..allowedLesson.
    int chosenLesson() const;

    void SpinLicaoChange();
    void BitBtn1Click();

    QSpinBox* SpinLicao = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    // Escape and the window manager's close command leave the dialog open.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblMax = nullptr;

    int allowedLesson_ = 1;
    int totalLessons_ = 1;
    bool guarding_ = false;
};

} // namespace dacilo
