// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace dacilo {

class ScreenReaderWatch;
class Speaker;

// The voice of a lesson: follows the main window's lesson signals and says, through a
// Speaker, the line as it starts, the next character before each key, a wrong key as
// such, the fingers after a pause or on request, and the figures of the windows that
// end a lesson. Each utterance replaces the one before; nothing here waits for speech.
// While a screen reader runs, the windows are left to it: the voice then says only what
// the screen reader does not (the lesson's line, keys and fingers).
class LessonVoice final : public QObject {
    Q_OBJECT
public:
    // Where the lesson stands, as the window has it.
    struct Position {
        int lineNo = 0;
        QString line; // the copy line, without its closing carriage return
        QChar next;   // the character to type now, a carriage return at the line's end
    };
    using PositionSource = std::function<Position()>;

    // watch may be null (no screen reader is then assumed).
    LessonVoice(std::unique_ptr<Speaker> speaker, PositionSource position, ScreenReaderWatch* watch,
                QObject* parent = nullptr);
    ~LessonVoice() override;

    // Off, it says nothing and leaves its speaker silent.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool screenReaderRunning() const;

    // The pause after which the fingers are said.
    void setHintDelay(int ms);

    // The main window's lesson signals.
    void lineStarted(int lineNo, const QString& line);
    void keyAnswered(QChar expected, QChar typed, bool right);
    void lessonFinished();
    void typingChanged(bool typing);

    // Says the next character again, with its fingers.
    void repeat();

signals:
    // Each utterance as it is handed to the speaker (for those who show or log it).
    void spoken(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say(const QString& text);
    void sayLineAndNext();
    void sayFingers();
    void readWindow(QWidget* window);
    QString nextText() const;
    // A key or a line: the pause before the fingers starts again.
    void restartPause();
    void checkPause();

    std::unique_ptr<Speaker> speaker_;
    PositionSource position_;
    ScreenReaderWatch* watch_;
    bool enabled_ = false;
    bool typing_ = false;
    bool lineJustStarted_ = false;
    bool finished_ = false;
    bool watchingWindows_ = false;
    // The pause is looked at now and then rather than timed anew at every key, which
    // would cost the key a timer.
    QTimer hint_;
    int hintDelayMs_ = 0;
    bool hintDue_ = false;
    std::chrono::steady_clock::time_point lastKey_;
};

} // namespace dacilo
