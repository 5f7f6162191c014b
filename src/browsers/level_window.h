// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/activation_watch.h"
#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>

class QFrame;
class QPushButton;
class QTableWidget;

namespace dacilo {

// "Niveis de dificuldade": the minimum speed and accuracy of the five levels, read from
// the level requirements file each time the window becomes active.
class TForm10 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QString dataDir, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    // Fills the table; a missing or short file fails it (the activation shows the stop
    // box) and leaves the cells filled before the failure.
    void FormActivate();
    void b2Click();
    void fillTable();

    QFrame* Panel1 = nullptr;
    // Row 0 and column 0 are the fixed header cells; cell (c, r) is Grid1->item(r, c).
    QTableWidget* Grid1 = nullptr;
    QPushButton* b2 = nullptr;

    QString dataDir_;
    ActivationWatch activation_;
};

} // namespace dacilo
