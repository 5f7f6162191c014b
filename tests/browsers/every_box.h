#pragma once

#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <vector>

namespace testing_support {

// While it lives, answers every message box that shows with its first button and records
// its caption and text, so that a test can tell how many boxes a command showed.
class EveryBox {
public:
    EveryBox() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->buttons().isEmpty()) {
                return;
            }
            seen_.push_back({box->windowTitle(), box->text(), true});
            box->buttons().first()->click();
        });
        timer_.start();
    }
    EveryBox(const EveryBox&) = delete;
    EveryBox& operator=(const EveryBox&) = delete;

    const std::vector<SeenBox>& seen() const { return seen_; }
    std::size_t count() const { return seen_.size(); }
    void clear() { seen_.clear(); }

private:
    QTimer timer_;
    std::vector<SeenBox> seen_;
};

} // namespace testing_support
