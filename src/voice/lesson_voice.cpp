// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/lesson_voice.h"

#include "voice/screen_reader_watch.h"
#include "voice/speaker.h"
#include "voice/spoken_text.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace dacilo {

namespace {
// A few seconds without a key: the fingers are said.
constexpr int HintDelayMs = 4000;
} // namespace

// The timer is only prepared here and starts with the first restartPause(). The position function
// is called afresh for each utterance, so no copy of the lesson's state can go stale.
LessonVoice::LessonVoice(std::unique_ptr<Speaker> speaker, PositionSource position,
                         ScreenReaderWatch* watch, QObject* parent)
    : QObject(parent), speaker_(std::move(speaker)), position_(std::move(position)), watch_(watch) {
    setHintDelay(HintDelayMs);
    connect(&hint_, &QTimer::timeout, this, [this] { checkPause(); });
}

void LessonVoice::setHintDelay(int ms) {
    hintDelayMs_ = ms;
    // The clock is checked four times per pause, but at least every 500 ms: 4000 gives 1000, cut
    // to 500; 100 gives 25; 2 gives 0, raised to 1. The hint therefore comes about one interval
    // late at worst.
    hint_.setInterval(std::clamp(ms / 4, 1, 500));
}

void LessonVoice::restartPause() {
    lastKey_ = std::chrono::steady_clock::now();
    hintDue_ = true;
    // A running timer is left alone; moving lastKey_ is enough to postpone the hint.
    if (!hint_.isActive()) {
        hint_.start();
    }
}

// The timer stops itself once nothing is due. Clearing hintDue_ before speaking makes the fingers
// come once per pause, until restartPause() sets it again.
void LessonVoice::checkPause() {
    if (!hintDue_ || !enabled_ || !typing_) {
        hint_.stop();
        return;
    }
    if (std::chrono::steady_clock::now() - lastKey_ >= std::chrono::milliseconds(hintDelayMs_)) {
        hintDue_ = false;
        hint_.stop();
        sayFingers();
    }
}

LessonVoice::~LessonVoice() {
    if (watchingWindows_) {
        qApp->removeEventFilter(this);
    }
}

bool LessonVoice::screenReaderRunning() const {
    return watch_ && watch_->running();
}

// Switched on in the middle of typing, the voice reads the current line and next character at
// once, since no signal would bring them before the next key.
void LessonVoice::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    if (!on) {
        hint_.stop();
        speaker_->stop();
        return;
    }
    if (typing_) {
        sayLineAndNext();
    } else {
        say(QStringLiteral("Voz ligada"));
    }
}

void LessonVoice::say(const QString& text) {
    speaker_->say(text);
    emit spoken(text);
}

QString LessonVoice::nextText() const {
    const Position p = position_();
    // An empty result adds nothing to an utterance, because joinedTexts() skips blank parts.
    return p.next.isNull() ? QString() : whatToType(p.next);
}

void LessonVoice::sayLineAndNext() {
    const Position p = position_();
    lineJustStarted_ = false;
    say(joinedTexts({lineText(p.lineNo, p.line), nextText()}));
    restartPause();
}

void LessonVoice::sayFingers() {
    if (!enabled_ || !typing_) {
        return;
    }
    const Position p = position_();
    if (!p.next.isNull()) {
        say(joinedTexts({whatToType(p.next), fingerHint(p.next)}));
    }
}

void LessonVoice::repeat() {
    if (enabled_ && typing_) {
        sayFingers();
        // The fingers have just been said, so the pending hint is dropped until the next key.
        hintDue_ = false;
    }
}

void LessonVoice::lineStarted(int, const QString&) {
    // Nothing is said yet: the next keyAnswered() or typingChanged(true) reads the line. Speech
    // begun here would be cut off by the answer to the key that follows.
    lineJustStarted_ = true;
    finished_ = false;
}

void LessonVoice::keyAnswered(QChar, QChar typed, bool right) {
    // The last Enter of a lesson is answered after the windows that close it.
    if (!enabled_ || !typing_ || finished_) {
        return;
    }
    // A new line takes the place of the usual answer, so line and next character go out as one
    // utterance.
    if (lineJustStarted_) {
        sayLineAndNext();
        return;
    }
    say(right ? nextText() : joinedTexts({wrongKeyText(typed), nextText()}));
    restartPause();
}

void LessonVoice::lessonFinished() {
    finished_ = true;
    hint_.stop();
    if (!enabled_) {
        return;
    }
    say(QStringLiteral("Fim da lição"));
    // The result and the ranking come in windows of their own; a screen reader reads
    // those itself.
    if (!screenReaderRunning() && !watchingWindows_) {
        // The filter sits on the application because the dialogs to come are not known here. It
        // stays until typing starts again or this object is destroyed.
        qApp->installEventFilter(this);
        watchingWindows_ = true;
    }
}

void LessonVoice::typingChanged(bool typing) {
    typing_ = typing;
    if (!typing) {
        hint_.stop();
        return;
    }
    finished_ = false;
    if (watchingWindows_) {
        qApp->removeEventFilter(this);
        watchingWindows_ = false;
    }
    if (enabled_) {
        sayLineAndNext();
    }
}

bool LessonVoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && enabled_) {
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            // Read once the dialog is laid out and on screen.
            QPointer<QDialog> shown(dialog);
            // The zero timer lets the Show event finish first. By then the dialog may be deleted
            // or hidden, or the voice off, so all three are checked again.
            QTimer::singleShot(0, this, [this, shown] {
                if (shown && shown->isVisible() && enabled_) {
                    readWindow(shown);
                }
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void LessonVoice::readWindow(QWidget* window) {
    QList<QLabel*> labels;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->isVisibleTo(window) && !l->text().trimmed().isEmpty()) {
            labels.append(l);
        }
    }
    // In reading order: row by row, left to right.
    auto place = [window](const QLabel* l) {
        const QPoint at = l->mapTo(window, QPoint(0, 0));
        // Labels whose tops fall in the same 8-pixel band count as one row: y 40 and 45 both give
        // 5 and are ordered by x, while 48 gives 6 and comes later. Equal places keep the order in
        // which they were found.
        return std::pair(at.y() / 8, at.x());
    };
    std::stable_sort(labels.begin(), labels.end(),
                     [&](const QLabel* a, const QLabel* b) { return place(a) < place(b); });
    QStringList texts{window->windowTitle()};
    for (const QLabel* l : labels) {
        texts.append(l->text());
    }
    say(joinedTexts(texts));
}

} // namespace dacilo
