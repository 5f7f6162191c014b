// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window, the floor the program's start, memory and keys are measured
// against.
//   probe_bare first-window   prints the monotonic time of its first paint and ends
//   probe_bare rss            a maximized label, shown for a second; prints VmRSS in KiB
//   probe_bare keys N         a maximized window with one label and a drawn keyboard; each
//                             key typed goes into the label (the line typed so far) and
//                             repaints the one key struck. Writes "ready WINDOW"; after
//                             N keys prints the CPU time per key in ns from the first key
//                             to the last, N and 0, as the program's probe does
#include "probe_common.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Four rows of keys and a space bar, each key a rounded box with its letter.
class DrawnKeyboard final : public QWidget {
public:
    explicit DrawnKeyboard(QWidget* parent) : QWidget(parent) {
        const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'", "zxcvbnm,./"};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; rows[r][c]; ++c) {
                keys_.push_back(
                    {QChar(rows[r][c]), QRect(20 + 15 * r + 52 * c, 10 + 52 * r, 48, 48)});
            }
        }
        keys_.push_back({QChar(' '), QRect(20 + 52 * 3, 10 + 52 * 4, 52 * 6, 48)});
        setMinimumHeight(10 + 52 * 5);
        QFont f = font();
        f.setPointSize(14);
        f.setBold(true);
        setFont(f);
    }

    void strike(QChar c) {
        for (Key& k : keys_) {
            if (k.letter == c.toLower()) {
                k.lit = !k.lit;
                update(k.rect);
                return;
            }
        }
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Key& k : keys_) {
            if (!e->rect().intersects(k.rect)) {
                continue;
            }
            p.setPen(Qt::black);
            p.setBrush(k.lit ? QColor(255, 220, 0) : QColor(200, 220, 255));
            p.drawRoundedRect(k.rect, 6, 6);
            p.drawText(k.rect, Qt::AlignCenter, QString(k.letter));
        }
    }

private:
    struct Key {
        QChar letter;
        QRect rect;
        bool lit = false;
    };
    std::vector<Key> keys_;
};

class TypingWindow final : public QWidget {
public:
    explicit TypingWindow(int wanted) : wanted_(wanted) {
        line_ = new QLabel(this);
        QFont f = line_->font();
        f.setPointSize(16);
        line_->setFont(f);
        keyboard_ = new DrawnKeyboard(this);
        auto* column = new QVBoxLayout(this);
        column->addWidget(line_);
        column->addStretch(1);
        column->addWidget(keyboard_);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString text = e->text();
        if (text.isEmpty()) {
            return;
        }
        const QChar c = text.at(0);
        if (c == QChar('\r')) {
            typed_.clear();
        } else {
            typed_.append(c);
        }
        line_->setText(typed_);
        keyboard_->strike(c);
        ++answered_;
        if (answered_ == 1) {
            firstCpu_ = probe::processCpuNs();
        } else if (answered_ == wanted_) {
            probe::tell("%lld %d 0", (probe::processCpuNs() - firstCpu_) / (wanted_ - 1), wanted_);
            _exit(0);
        }
    }

private:
    QLabel* line_ = nullptr;
    DrawnKeyboard* keyboard_ = nullptr;
    QString typed_;
    int wanted_ = 0;
    int answered_ = 0;
    long long firstCpu_ = 0;
};

// Maximized as the program opens its main window: the whole available screen also where
// no window manager honours the maximized state.
void maximize(QWidget& w) {
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.setWindowState(Qt::WindowMaximized);
}

} // namespace

int main(int argc, char* argv[]) {
    const bool rss = argc > 1 && std::strcmp(argv[1], "rss") == 0;
    const bool keys = argc > 2 && std::strcmp(argv[1], "keys") == 0;
    QApplication app(argc, argv);
    if (keys) {
        probe::giveUpAfter(120000);
        TypingWindow window(std::atoi(argv[2]));
        maximize(window);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            probe::tell("ready %llu", (unsigned long long)window.winId());
        });
        return QApplication::exec();
    }
    probe::FirstPaint firstPaint([](QWidget*) { return true; });
    if (!rss) {
        app.installEventFilter(&firstPaint);
    }
    QLabel label(QStringLiteral("Dacilo 2.0"));
    if (rss) {
        maximize(label);
        QTimer::singleShot(1000, [] {
            std::printf("%lld\n", probe::residentKiB());
            std::fflush(stdout);
            _exit(0);
        });
    }
    label.show();
    return QApplication::exec();
}
