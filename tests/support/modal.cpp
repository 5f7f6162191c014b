// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {
namespace {

// Answers modal windows from timers, because the code that opens one does not return to its test
// until the window closes. A watch polls at this interval from the window's own event loop, hands
// what it finds to its test's function, and ends when that accepts the window or its time runs
// out. Around that stand helpers that answer every window, refuse a kind of window or close
// forgotten ones, so that a test fails with a message instead of hanging.
constexpr int PollMs = 5;

QWidget* openModal() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// Closes one window as its user would give it up: a dialog is rejected, another window
// closed; one that refuses both is hidden, which also ends its exec().
void giveUp(QWidget* w) {
    // Closing may delete the window, so it is looked at again only through a guarded pointer.
    QPointer<QWidget> window(w);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->reject();
    } else {
        w->close();
    }
    if (window && window->isVisible()) {
        window->hide();
    }
}

// Closes every modal window, the topmost first; the list says which ones.
QString giveUpModalWindows() {
    QStringList closed;
    // The limit ends the loop even if closing one window keeps opening another.
    for (int k = 0; k < 16; ++k) {
        QWidget* modal = openModal();
        if (!modal) {
            break;
        }
        closed << describeWindow(modal);
        giveUp(modal);
        // The same window is still on top, so another attempt would change nothing.
        if (openModal() == modal) {
            break;
        }
    }
    return closed.join(QStringLiteral(", then "));
}

// One watch for the next modal window that its test expects.
class Watch final : public QTimer {
public:
    // The time allowed runs from here, not from the moment an earlier watch is done, so watches
    // set together share the same span. The source location makes a failure point at the test's
    // line.
    Watch(QString what, std::function<bool(QWidget*)> act, int timeoutMs,
          std::source_location where, QObject* parent)
        : QTimer(parent), what_(std::move(what)), act_(std::move(act)), timeoutMs_(timeoutMs),
          deadline_(timeoutMs), where_(where) {
        setInterval(PollMs);
        connect(this, &QTimer::timeout, this, &Watch::poll);
        start();
    }

    bool waiting() const { return !done_; }

    // The test ended while this watch was still waiting.
    void failAtTestEnd() {
        finish();
        fail(QStringLiteral("the test ended while the watch for %1 was still waiting: no such "
                            "window showed")
                 .arg(what_) +
             passedOver());
    }

private:
    void poll() {
        if (deadline_.hasExpired()) {
            expire();
            return;
        }
        QWidget* modal = openModal();
        if (!modal) {
            return;
        }
        // The timer rests while the window is handled: a click can run an event loop of its own,
        // and poll() would otherwise be entered again for the same window.
        stop();
        if (act_(modal)) {
            finish();
            return;
        }
        // A window that was not accepted is left open and polling goes on; its description is kept
        // for the failure message.
        lastPassedOver_ = describeWindow(modal);
        start();
    }

    void expire() {
        finish();
        QString message = QStringLiteral("the watch for %1 saw no such window within %2 ms")
                              .arg(what_)
                              .arg(timeoutMs_);
        // The windows are closed so that the code waiting in them returns and the test can reach
        // its end.
        const QString closed = giveUpModalWindows();
        if (closed.isEmpty()) {
            message += QStringLiteral("; no modal window is open") + passedOver();
        } else {
            message += QStringLiteral("; the modal window open instead was ") + closed +
                       QStringLiteral(" (closed now)");
        }
        fail(message);
    }

    QString passedOver() const {
        return lastPassedOver_.isEmpty()
                   ? QString()
                   : QStringLiteral(" (it passed over ") + lastPassedOver_ + QLatin1Char(')');
    }

    void finish() {
        done_ = true;
        stop();
        // finish() can run inside this timer's own signal, where deleting the object at once would
        // be an error.
        deleteLater();
    }

    void fail(const QString& message) const {
        ADD_FAILURE_AT(where_.file_name(), int(where_.line())) << message.toStdString();
    }

    QString what_;
    std::function<bool(QWidget*)> act_;
    int timeoutMs_;
    QDeadlineTimer deadline_;
    std::source_location where_;
    QString lastPassedOver_;
    bool done_ = false;
};

// The parent of every watch.
QObject& watches() {
    // The application object has to exist by the first call; as its child, the root is deleted
    // with it.
    static auto* root = new QObject(qApp);
    return *root;
}

} // namespace

QString describeWindow(const QWidget* w) {
    QString text = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") +
                   w->windowTitle() + QLatin1Char('"');
    if (auto* box = qobject_cast<const QMessageBox*>(w)) {
        text += QStringLiteral(" saying \"") + box->text() + QLatin1Char('"');
    }
    return text;
}

void watchNextModal(const QString& what, std::function<bool(QWidget*)> matchAndAct, int timeoutMs,
                    std::source_location where) {
    new Watch(what, std::move(matchAndAct), timeoutMs, where, &watches());
}

void onNextModal(std::function<bool(QWidget*)> matchAndAct, int timeoutMs,
                 std::source_location where) {
    watchNextModal(QStringLiteral("a modal window"), std::move(matchAndAct), timeoutMs, where);
}

void failPendingWatches() {
    // Watch has no Q_OBJECT of its own, so the children are told apart by dynamic_cast
    // (Qt 6.8's findChildren refuses such a class; 6.4's would take any QTimer child).
    const QObjectList children = watches().children();
    // The loop runs over a copy of the list, since deleting a watch takes it out of its parent's
    // own list.
    for (QObject* child : children) {
        auto* watch = dynamic_cast<Watch*>(child);
        if (!watch) {
            continue;
        }
        // A finished watch can still be a child here while its deferred deletion is pending; it is
        // deleted without a failure.
        if (watch->waiting()) {
            watch->failAtTestEnd();
        }
        delete watch;
    }
}

QObject* failStrandedModals(int limitMs) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(100);
    struct Top {
        QPointer<QWidget> window;
        QDeadlineTimer since;
    };
    // The state is shared with the handler, which outlives this function.
    auto top = std::make_shared<Top>();
    QObject::connect(timer, &QTimer::timeout, [top, limitMs] {
        QWidget* modal = openModal();
        // A window that newly comes to the top starts a fresh limit, and so does the one beneath
        // when it is on top again. The guarded pointer turns null when its window is deleted, so a
        // new window at the same address is not taken for the old one.
        if (modal != top->window) {
            top->window = modal;
            top->since = QDeadlineTimer(limitMs);
            return;
        }
        if (modal && top->since.hasExpired()) {
            // Forgetting the window first makes the next tick start anew with whatever is then on
            // top.
            top->window = nullptr;
            ADD_FAILURE() << (QStringLiteral("a modal window stayed open for %1 ms with nothing "
                                             "to answer it: ")
                                  .arg(limitMs) +
                              giveUpModalWindows() + QStringLiteral(" (closed now)"))
                                 .toStdString();
        }
    });
    timer->start();
    return timer;
}

void answerNextBox(const QString& buttonText, SeenBox* seen, int timeoutMs,
                   std::source_location where) {
    watchNextModal(
        QStringLiteral("a message box to answer with \"") + buttonText + QLatin1Char('"'),
        [buttonText, seen, where](QWidget* w) {
            // Other modal windows are passed over, so this watch can wait behind a dialog that
            // another one handles.
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                return false;
            }
            // The texts are saved before the click, which may close the box and let the test go
            // on. The caller's SeenBox must still exist at that moment.
            if (seen) {
                seen->title = box->windowTitle();
                seen->text = box->text();
                seen->seen = true;
            }
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == buttonText) {
                    b->click();
                    return true;
                }
            }
            QStringList buttons;
            for (QAbstractButton* b : box->buttons()) {
                buttons << QLatin1Char('"') + b->text() + QLatin1Char('"');
            }
            // A message box without the button counts as the awaited one: the test fails at once
            // with the buttons it does have, and the box is closed rather than left until the time
            // runs out.
            ADD_FAILURE_AT(where.file_name(), int(where.line()))
                << (QStringLiteral("no button \"") + buttonText + QStringLiteral("\" in ") +
                    describeWindow(box) + QStringLiteral(", only ") +
                    buttons.join(QLatin1String(", ")))
                       .toStdString();
            giveUp(box);
            return true;
        },
        timeoutMs, where);
}

EveryModal::EveryModal(std::function<bool(QWidget*)> answer) {
    timer_.setInterval(PollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
        QWidget* modal = openModal();
        if (!modal) {
            return;
        }
        // The answer may run the event loop; the window is not handed over twice meanwhile.
        timer_.stop();
        // The result is ignored: a window that the function leaves open is handed over again at
        // the next poll.
        answer(modal);
        timer_.start();
    });
    timer_.start();
}

EveryBox::EveryBox()
    : answering_([this](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          // Windows other than message boxes stay open for someone else to answer.
          if (!box || box->buttons().isEmpty()) {
              return false;
          }
          seen_.push_back({box->windowTitle(), box->text(), true});
          box->buttons().first()->click();
          return true;
      }) {}

ModalRefusal::ModalRefusal(const QMetaObject* refused, std::source_location where)
    : refused_(refused), where_(where) {
    timer_.setInterval(PollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
}

ModalRefusal::~ModalRefusal() {
    // A window still open when the check ends counts as well.
    timer_.stop();
    check();
}

void ModalRefusal::check() {
    QWidget* modal = openModal();
    // Classes derived from the refused one count too. Only the topmost modal window is looked at.
    if (!modal || !modal->metaObject()->inherits(refused_)) {
        return;
    }
    ++count_;
    ADD_FAILURE_AT(where_.file_name(), int(where_.line()))
        << (QStringLiteral("a modal window showed where none may: ") + describeWindow(modal) +
            QStringLiteral(" (closed now)"))
               .toStdString();
    giveUp(modal);
}

// The condition is tested before the deadline, so one that already holds succeeds even with a time
// of 0, and it gets a last test after the final wait. Waiting through qWait keeps events running,
// without which timers and watches would stand still.
bool waitFor(const std::function<bool()>& cond, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(PollMs);
    }
    return true;
}

} // namespace testing_support
