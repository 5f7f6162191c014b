#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace testing_support {

// What a message box said before the test answered it.
struct SeenBox {
    QString title;
    QString text;
    bool seen = false;
};

// Acts on the next modal widget of type T as soon as it shows (polled from the event
// loop), then stops watching. Call before the code that opens the dialog.
void onNextModal(std::function<bool(QWidget*)> matchAndAct, int timeoutMs = 10000);

template <class T> void onNextDialog(std::function<void(T*)> act, int timeoutMs = 10000) {
    onNextModal(
        [act](QWidget* w) {
            if (auto* d = qobject_cast<T*>(w)) {
                act(d);
                return true;
            }
            return false;
        },
        timeoutMs);
}

// Answers the next message box with the button whose text is buttonText (for example
// "&OK", "&Yes", "&No", "OK"), recording its caption and text in *seen.
void answerNextBox(const QString& buttonText, SeenBox* seen = nullptr, int timeoutMs = 10000);

// Stops every watch that is still waiting. The test main calls it when a test ends, so
// that no watch of a finished test acts on the next test's windows or on its dead values.
void cancelPendingWatches();

// Runs the event loop until cond holds or the time is up; true when it held.
bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);

} // namespace testing_support
