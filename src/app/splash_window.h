// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QTimer;

namespace dacilo {

// The start-up splash: shown modally while the main window is created, it closes
// itself at its fourth timer event, about four seconds later.
class TForm0 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm0(QWidget* parent = nullptr);
    std::int16_t ticks() const { return ticks_; }
    // Only its own timer closes the splash: Escape and close requests do nothing.
    void reject() override {}
    // Runs then from the event loop once the splash has been painted for the first time.
    void afterFirstPaint(std::function<void()> then);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void Timer1Timer();

    QFrame* Panel1 = nullptr;
    QLabel* LabelEffect1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::int16_t ticks_ = 0;
};

} // namespace dacilo
