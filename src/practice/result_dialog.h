// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace dacilo {

// "Resultado": the figures of a finished lesson and its verdict or classification.
class TForm5 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    // What the dialog shows of a finished lesson.
    struct Figures {
        QString first;    // "Lição: n" for a student, the practice account's name for it
        int speed = 0;    // keys per minute
        QString accuracy; // as the live statistics last showed it
        QString outcome;  // the verdict or the classification
        QString date;
        QString duration; // the lesson clock as it stopped
    };
    void setFigures(const Figures& figures);

private:
    template <class> friend struct testing_support::WindowAccess;

    // "OK" closes the dialog.
    void Button1Click();

    // Sets a label's caption and the name a screen reader reads for it.
    static void setCaption(QLabel* label, const QString& text);

    QPushButton* MagicButton1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* MagicLabel1 = nullptr;
    QLabel* L1 = nullptr;
    QLabel* l2 = nullptr;
    QLabel* l3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* l4 = nullptr;
    QLabel* l5 = nullptr;
    QLabel* l6 = nullptr;
};

} // namespace dacilo
