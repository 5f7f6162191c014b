// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <source_location>
#include <vector>

namespace testing_support {

// What a message box said before the test answered it.
struct SeenBox {
    QString title;
    QString text;
    bool seen = false;
};

// Acts on the next modal window that matchAndAct accepts (it returns false for the others)
// as soon as it shows, polled from the event loop, then stops watching. Call before the
// code that opens the window.
//
// A watch is a promise that the window comes. When its deadline passes first, it fails the
// running test with the window that is open instead (or says that none is) and closes every
// modal window, so that the test goes on at once instead of waiting in an exec() for ever.
// A watch still waiting when its test ends fails that test too.
void onNextModal(std::function<bool(QWidget*)> matchAndAct, int timeoutMs = 10000,
                 std::source_location where = std::source_location::current());

// The same, with the name of the awaited window for the failure ("a dacilo::TForm4").
void watchNextModal(const QString& what, std::function<bool(QWidget*)> matchAndAct, int timeoutMs,
                    std::source_location where);

template <class T>
void onNextDialog(std::function<void(T*)> act, int timeoutMs = 10000,
                  std::source_location where = std::source_location::current()) {
    watchNextModal(
        QStringLiteral("a ") + QString::fromLatin1(T::staticMetaObject.className()),
        [act](QWidget* w) {
            if (auto* d = qobject_cast<T*>(w)) {
                act(d);
                return true;
            }
            return false;
        },
        timeoutMs, where);
}

// Answers the next message box with the button whose text is buttonText (for example
// "&OK", "&Yes", "&No", "OK"), recording its caption and text in *seen. A box without such
// a button fails the test and is closed.
void answerNextBox(const QString& buttonText, SeenBox* seen = nullptr, int timeoutMs = 10000,
                   std::source_location where = std::source_location::current());

// Fails every watch that is still waiting and stops it. The test main calls it when a test
// ends, so that a window that never came is a failure of that test, and no watch of a
// finished test acts on the next test's windows or on its dead values.
void failPendingWatches();

// Guards every test against a modal window that nothing answers, which would hold it in an
// exec() until ctest's timeout: a window that stays the topmost modal one for limitMs fails
// the running test with its caption and text and is closed. The test main starts it; the
// guard ends when the returned object is deleted.
QObject* failStrandedModals(int limitMs = 30000);

// The class, the caption and, for a message box, the text of a window, for failures.
QString describeWindow(const QWidget* w);

// While it lives, hands every modal window that shows to answer, which returns false for
// the windows it leaves alone. For tests that answer a number of windows not known before.
class EveryModal {
public:
    explicit EveryModal(std::function<bool(QWidget*)> answer);
    EveryModal(const EveryModal&) = delete;
    EveryModal& operator=(const EveryModal&) = delete;

private:
    QTimer timer_;
};

// While it lives, answers every message box that shows with its first button and records
// its caption and text, so that a test can tell how many boxes a command showed.
class EveryBox {
public:
    EveryBox();
    EveryBox(const EveryBox&) = delete;
    EveryBox& operator=(const EveryBox&) = delete;

    const std::vector<SeenBox>& seen() const { return seen_; }
    std::size_t count() const { return seen_.size(); }
    void clear() { seen_.clear(); }

private:
    std::vector<SeenBox> seen_;
    EveryModal answering_;
};

// While it lives, a modal window of class T (or of a class derived from it) that shows
// fails the test with its caption and text and is closed at once. Proves that a command
// opens no such window without waiting for a watch to run out:
//     { NoModal<QMessageBox> noBox; button->click(); QCoreApplication::processEvents(); }
class ModalRefusal {
public:
    ModalRefusal(const QMetaObject* refused, std::source_location where);
    ~ModalRefusal();
    ModalRefusal(const ModalRefusal&) = delete;
    ModalRefusal& operator=(const ModalRefusal&) = delete;
    // How many refused windows showed.
    int count() const { return count_; }

private:
    void check();

    const QMetaObject* refused_;
    std::source_location where_;
    QTimer timer_;
    int count_ = 0;
};

template <class T = QWidget> class NoModal : public ModalRefusal {
public:
    explicit NoModal(std::source_location where = std::source_location::current())
        : ModalRefusal(&T::staticMetaObject, where) {}
};

// Runs the event loop until cond holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);

} // namespace testing_support
