// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/main_window_controls.h"
#include "data/record_file.h"
#include "practice/practice_values.h"
#include "toolkit/window_access.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QMenuBar;

namespace dacilo {

class KeyStatsFollower;
class LessonVoice;
class Speaker;
struct WeakKeysHookup;
namespace voice {
class Sounds;
}

// The main window: toolbar, menus, live statistics, information bar and lesson panel.
// It owns the four long-lived data file bindings and switches its commands between
// typing and not typing.
// A plain window with the menu bar at the top of its layout: a QMainWindow, with its
// machinery for tool bars and docks the window does not have, kept about 0.4 MiB more of
// Qt's code in memory.
class TForm1 final : public QWidget, private MainWindowControls {
    Q_OBJECT
public:
    struct StartOptions {
        bool showSplash = true;
        // Som -> Voz ticked from the start (dacilo2 --voz).
        bool voice = false;
        // Makes the voice's speaker when the voice is first switched on; none: eSpeak NG.
        std::function<std::unique_ptr<Speaker>()> makeSpeaker = nullptr;
    };
    // Creating the window is its FormCreate: DataDir from the current directory, the
    // splash (when asked for) and the file bindings. The caller shows the window.
    explicit TForm1(StartOptions options);
    TForm1() : TForm1(StartOptions{}) {}
    ~TForm1() override;

    QMenuBar* menuBar() const { return menuBar_; }

    // --- the practice values of this window's lessons
    PracticeValues& values() { return values_; }
    const PracticeValues& values() const { return values_; }

    // --- bound data files
    LessonFile& lessonsFile() { return Lessons; }
    StudentFile& studentsFile() { return Students; }
    LevelFile& levelsFile() { return Levels; }
    ResultFile& resultsFile() { return Results; }

    // Sizes a lesson-panel label to its caption, as the panel's labels do.
    static void setAutoSizedText(QLabel* label, const QString& text);

signals:
    // What a running lesson tells those who follow it beside the window (the keystroke
    // statistics, the voice). Each is emitted after the window has shown the change;
    // receivers must return at once, since the next key waits for them.
    // A line (1..7) has become the copy line.
    void lineStarted(int lineNo, const QString& line);
    // A key was checked against the character it had to be (a carriage return at the
    // line's end).
    void keyAnswered(QChar expected, QChar typed, bool right);
    // The seventh line is typed; the result is judged next.
    void lessonFinished();
    // Typing starts (a lesson begins or resumes) or stops (pause, end of the lesson).
    void typingChanged(bool typing);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;
    friend WeakKeysHookup attachWeakKeys(TForm1* window);
    friend void startReforco(TForm1* window, KeyStatsFollower* follower, bool& starting,
                             std::uint32_t seed);

    // --- start-up, states and the window's own commands
    void StartTypingState();
    void StopTypingState();
    void SoundBeep();
    void FormActivate();
    void bAjudaClick();
    void mSairClick();
    void BPausarClick();
    void mLigadoClick();
    void Sobre1Click();
    // Som -> Repetir a tecla: the next character again, with its fingers.
    void mRepetirClick();

    // --- lesson choice, typing, judgement (the lesson road)
    void bAbrirClick();
    void BIniciarClick();
    void SelectLesson();
    void SetUpLine();
    void ShowRequirements();
    void ResetStatistics();
    void ResetLineColours();
    void txtLetraKeyPress(QChar& key);
    void Timer1Timer();
    void Timer2Timer();
    void UpdateStatistics();
    void RecordResult();
    void JudgeLesson();
    void ClassifyPractice();
    void RecordesClick();
    // The class view for the teacher.
    void TurmaClick();

    // --- progress analysis and reference windows
    void B_RelatClick();
    void Lies1Click();
    void Nveis1Click();

    // --- student accounts
    void MagicButton3Click();
    void RemoverClick();

    // The copy line as typed, control characters included; lblCopy1 shows it.
    QString CopyText;

    // The lesson's voice, made when Som -> Voz is first ticked; null before.
    LessonVoice* Voice = nullptr;
    // The program's own key sounds, with the voice; else, or without a sound device, the
    // bell rings.
    std::unique_ptr<voice::Sounds> Sounds;

    void buildWindow();
    void buildToolbar();
    void buildMenus();
    void buildStatistics();
    void buildInformationBar();
    void buildLessonPanel();
    // Gives every control the object name of its member, by which tests find it.
    void nameWindowControls();
    void setToolbarTabFocus(bool reachable);
    bool FormCloseQuery();
    void FormResize();
    void applyVoice();

    QMenuBar* menuBar_ = nullptr;
    QWidget* central_ = nullptr;

    // Declared before the file bindings, which are made in its data directory.
    PracticeValues values_;
    LessonFile Lessons;
    StudentFile Students;
    LevelFile Levels;
    ResultFile Results;
    std::function<std::unique_ptr<Speaker>()> makeSpeaker_;
};

} // namespace dacilo
