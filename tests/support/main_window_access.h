// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/main_window.h"
#include "support/controls.h"
#include "toolkit/window_access.h"

#include <QLabel>
#include <QString>

// What the window tests drive in the main window beyond its controls: its routines and
// handlers, called directly, and the state it keeps for itself.
template <> struct testing_support::WindowAccess<dacilo::TForm1> {
    using W = dacilo::TForm1;
    static void StartTypingState(W& w) { w.StartTypingState(); }
    static void StopTypingState(W& w) { w.StopTypingState(); }
    static void SoundBeep(W& w) { w.SoundBeep(); }
    static void BPausarClick(W& w) { w.BPausarClick(); }
    static void mLigadoClick(W& w) { w.mLigadoClick(); }
    static void bAbrirClick(W& w) { w.bAbrirClick(); }
    static void SelectLesson(W& w) { w.SelectLesson(); }
    static void Timer1Timer(W& w) { w.Timer1Timer(); }
    static void Timer2Timer(W& w) { w.Timer2Timer(); }
    static void UpdateStatistics(W& w) { w.UpdateStatistics(); }
    static void RecordResult(W& w) { w.RecordResult(); }
    static void JudgeLesson(W& w) { w.JudgeLesson(); }
    static void ClassifyPractice(W& w) { w.ClassifyPractice(); }
    // The copy line as typed, control characters included.
    static const QString& CopyText(const W& w) { return w.CopyText; }
    // The lesson's voice; null until Som -> Voz is first ticked.
    static dacilo::LessonVoice* Voice(const W& w) { return w.Voice; }
};

namespace testing_support {

using MainWindowAccess = WindowAccess<dacilo::TForm1>;

// Line k (1 .. 7) of the lesson panel.
inline QLabel* lessonLine(const dacilo::TForm1* w, int k) {
    return control<QLabel>(w, QStringLiteral("lblLine%1").arg(k));
}
inline QLabel* lessonLine(const dacilo::TForm1& w, int k) {
    return lessonLine(&w, k);
}

} // namespace testing_support
