// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash_window.h"

#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/title_label.h"
#include "toolkit/window_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

namespace dacilo {

// Builds a frameless splash that stays on top and counts timer events until it accepts itself. The
// constructor resets the counter through FormCreate before starting Timer1; from then on
// Timer1Timer moves it and closeEvent uses the running timer as the sign that closing is not yet
// allowed. afterFirstPaint is a separate path, which watches Panel1 for its first paint and then
// queues the caller's work.
TForm0::TForm0(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Dacilo 2.0"));
    setFixedSize(376, 169);
    setFont(lookFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(pal);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Box);
    setBackground(Panel1, Qt::black);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Panel1);

    LabelEffect1 = makeTitleLabel(QStringLiteral("Dacilo 2.0"), 64, Panel1);
    auto* inner = new QVBoxLayout(Panel1);
    inner->addWidget(LabelEffect1, 0, Qt::AlignCenter);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connectCommand(Timer1, &QTimer::timeout, this, &TForm0::Timer1Timer);
    nameControls({{Panel1, "Panel1"}, {LabelEffect1, "LabelEffect1"}, {Timer1, "Timer1"}});
    FormCreate();
    Timer1->start();
}

namespace {

// Waits for the first paint of the panel that covers the splash, then hands the work to
// the event loop, which runs it after the painted splash has reached the screen.
class FirstPaintWatch final : public QObject {
public:
    // The watched widget is the parent, so the watch goes with it if no paint ever comes.
    FirstPaintWatch(QWidget* watched, std::function<void()> then)
        : QObject(watched), then_(std::move(then)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Unhooked before then_ is moved out, so a second paint cannot run an empty function.
            // With the widget as context, the queued call is dropped if the widget is destroyed
            // first.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(then_));
            deleteLater();
        }
        // The paint event goes on to the widget, which has not drawn itself yet.
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void TForm0::afterFirstPaint(std::function<void()> then) {
    new FirstPaintWatch(Panel1, std::move(then));
}

void TForm0::FormCreate() {
    ticks_ = 1;
}

void TForm0::closeEvent(QCloseEvent* event) {
    if (Timer1->isActive()) {
        event->ignore();
    } else {
        QDialog::closeEvent(event);
    }
}

void TForm0::Timer1Timer() {
    // Starting from 1, four events bring the count to 5, the first value above 4. The timer stops
    // before accept(), so closeEvent no longer refuses.
    ++ticks_;
    if (ticks_ > 4) {
        Timer1->stop();
        accept();
    }
}

} // namespace dacilo
