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

    // The limits SpinLicaoChange guards: the student's highest lesson and the number
    // of lessons there are.
    void setLimits(int allowedLesson, int totalLessons);
    // The lesson chosen, within 1..allowedLesson.
    int chosenLesson() const;

    void SpinLicaoChange();
    void BitBtn1Click();

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* lblTotal;
    QLabel* lblMax;
    QSpinBox* SpinLicao;
    QPushButton* BitBtn1;

public slots:
    // Escape and the window manager's close command leave the dialog open.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int allowedLesson_ = 1;
    int totalLessons_ = 1;
    bool guarding_ = false;
};

} // namespace dacilo
