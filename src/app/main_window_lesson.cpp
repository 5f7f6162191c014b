// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson road of the main window: login, lesson choice, line presentation and typing.
#include "app/main_window.h"

#include "data/checked16.h"
#include "data/opened_file.h"
#include "keyboard/keyboard_guide.h"
#include "practice/lesson_dialog.h"
#include "practice/typing_session.h"
#include "students/login_dialog.h"
#include "toolkit/box_gauge.h"
#include "toolkit/key_box.h"
#include "toolkit/look.h"
#include "toolkit/message_boxes.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace dacilo {
namespace {

// Lime marks the line being typed and blue the other lines; the cursor is yellow while typing goes
// well and red after a wrong key.
const QColor Lime(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);

// The left offset of every lesson-panel label and of the cursor at a line's start.
constexpr int LineLeft = 8;

} // namespace

void TForm1::bAbrirClick() {
    QStringList names;
    {
        // The file is open only for this reading and is closed before the dialog waits for the
        // user.
        OpenedFile opened(Students);
        const int n = Students.count();
        for (int k = 0; k < n; ++k) {
            // The names keep the order of the file, because the index chosen in the dialog is used
            // below as a record number.
            names << Students.readAt(k).Name;
        }
        opened.close();
    }
    TForm2 dialog(names, this);
    dialog.exec();
    if (!dialog.answeredOk() || dialog.chosenIndex() < 0) {
        return;
    }

    TStudentRec student;
    {
        OpenedFile opened(Students);
        student = Students.readAt(dialog.chosenIndex());
        opened.close();
    }
    if (student.Password != dialog.typedPassword()) {
        showInformation(QStringLiteral("Senha incorreto!!"), this);
        return;
    }

    // Nothing in the shared values has changed before this point, so a cancelled dialog or a wrong
    // password leaves the previously opened student in place.
    PracticeValues& v = values_;
    v.CurrentStudentName = student.Name;
    v.CurrentLevel = student.Level;
    v.CurrentLesson = student.MaxLesson;
    // SelectLesson reads the student's record at this index and promoteStudent receives it too, so
    // the stored Id must equal the record's position in the file.
    v.StudentIndex = student.Id;
    P_Name->setText(QStringLiteral("Nome : ") + v.CurrentStudentName);
    P_licao->setText(QStringLiteral("Licao ") + QString::number(v.CurrentLesson));
    SelectLesson();
    StopTypingState();
}

void TForm1::BIniciarClick() {
    // A lesson whose result could not be recorded (a data file or the folder's lock that
    // failed) is over all the same: there is no line left to resume, so a lesson is chosen.
    if (values_.NeedsLesson || values_.LineNo > 7) {
        SelectLesson();
    }
    StartTypingState();
}

void TForm1::SelectLesson() {
    PracticeValues& v = values_;
    TForm4 dialog(this);
    OpenedFile lessons(Lessons);
    OpenedFile students(Students);

    v.TotalLessons = Lessons.readAt(Lessons.count() - 1).Number;
    const TStudentRec student = Students.readAt(v.StudentIndex);
    // A student whose lesson lies past the last one there is (the teacher imported fewer
    // lessons) is offered the last lesson; his record keeps his own, which comes back
    // when the lessons reach it again.
    v.CurrentLesson = std::min(student.MaxLesson, v.TotalLessons);
    v.AllowedLesson = v.CurrentLesson;
    if (isPracticeAccount(student.Name)) {
        v.AllowedLesson = v.TotalLessons;
    }

    dialog.offer(v.AllowedLesson, v.TotalLessons);
    dialog.exec();
    v.CurrentLesson = static_cast<std::int16_t>(dialog.chosenLesson());
    P_licao->setText(QStringLiteral("Lição: ") + QString::number(v.CurrentLesson));

    const TLessonRec lesson = Lessons.readAt(v.CurrentLesson - 1);
    for (int k = 1; k <= 7; ++k) {
        setAutoSizedText(lblLine[k], lesson.Lines[k - 1]);
    }
    v.LineNo = 1;
    lessons.close();
    students.close();
    v.NeedsLesson = false;

    ResetLineColours();
    SetUpLine();
    ShowRequirements();
    ResetStatistics();
}

void TForm1::SetUpLine() {
    PracticeValues& v = values_;
    v.LinePos = 1;
    CopyText.clear();
    setAutoSizedText(lblCopy1, QString());
    lblCursor->move(LineLeft, lblCursor->y());
    setTextColour(lblCursor, Yellow);
    v.ErrorPending = false;
    const int copyTop = lblCopy1->y();

    if (v.LineNo == 1) {
        // The initial layout of a new lesson.
        v.CurrentLine = lblLine[1]->text();
        lblCopy1->move(LineLeft, 32);
        for (int k = 2; k <= 7; ++k) {
            lblLine[k]->move(LineLeft, 56 + 24 * (k - 2));
        }
        setTextColour(lblLine[7], Blue);
        setTextColour(lblLine[1], Lime);
        emit lineStarted(1, v.CurrentLine);
    } else if (v.LineNo >= 2 && v.LineNo <= 7) {
        // Line k moves up into the copy line's slot, below the finished lines; the copy
        // line takes line k's old slot, right under it.
        QLabel* line = lblLine[v.LineNo];
        v.CurrentLine = line->text();
        lblCopy1->move(LineLeft, line->y());
        line->move(LineLeft, copyTop);
        setTextColour(line, Lime);
        setTextColour(lblLine[v.LineNo - 1], Blue);
        emit lineStarted(v.LineNo, v.CurrentLine);
    } else {
        // The seventh line is done: the lesson is over.
        StopTypingState();
        emit lessonFinished();
        if (isPracticeAccount(v.CurrentStudentName) || v.ExtraExercise) {
            ClassifyPractice();
        } else {
            RecordResult();
        }
    }
    lblCursor->move(lblCursor->x(), lblCopy1->y());
    v.CurrentLine.append(QChar(13));
}

void TForm1::ShowRequirements() {
    PracticeValues& v = values_;
    OpenedFile opened(Levels);
    const TLevelRec level = Levels.readAt(v.CurrentLevel);
    Exi_Vel->setText(QString::number(level.MinSpeed) + QStringLiteral(" teclas/min"));
    Exi_Pre->setText(QString::number(level.MinPrecision) + QLatin1Char('%'));
    v.RequiredSpeed = level.MinSpeed;
    v.RequiredPrecision = level.MinPrecision;
    const QString name = levelDisplayName(v.CurrentLevel);
    // A level without a display name leaves the panel's previous text.
    if (!name.isEmpty()) {
        PNivel->setText(name);
    }
    opened.close();
}

// Labels and counters are reset together, because the next tick of Timer1 rewrites the figures
// from the counters.
void TForm1::ResetStatistics() {
    PracticeValues& v = values_;
    pVel->setText(QStringLiteral("000"));
    Gseg->setProgress(0);
    lblAcertos->setText(QStringLiteral("0%"));
    gAcertos->setProgress(0);
    PTempo->setText(QStringLiteral("0:00"));
    v.CurrentSpeed = 0;
    v.ElapsedMinutes = 0;
    v.ElapsedSeconds = 0;
    v.CorrectKeys = 0;
    v.WrongKeys = 0;
}

void TForm1::ResetLineColours() {
    for (int k = 1; k <= 7; ++k) {
        setTextColour(lblLine[k], Blue);
    }
}

void TForm1::txtLetraKeyPress(QChar& key) {
    txtLetra->clear();
    PracticeValues& v = values_;
    const bool inLine = v.LinePos >= 1 && v.LinePos <= v.CurrentLine.size();
    const QChar expected = inLine ? v.CurrentLine.at(v.LinePos - 1) : QChar();
    const QChar typed = key;
    const KeyAnswer answer = checkKey(v, CopyText, key);
    setAutoSizedText(lblCopy1, copyLineDisplay(CopyText));
    if (answer.verdict == KeyVerdict::Right) {
        // The cursor marks the next character cell.
        lblCursor->move(lblCopy1->width() + lblCursor->width(), lblCursor->y());
        setTextColour(lblCursor, Yellow);
        if (answer.lineFinished) {
            v.LineNo = addI16(v.LineNo, 1);
            SetUpLine();
        }
    } else {
        SoundBeep();
        // The cursor stays under the wrong character until the next key replaces it.
        lblCursor->move(lblCopy1->width(), lblCursor->y());
        setTextColour(lblCursor, Red);
    }
    Keyboard->keyChecked(v, CopyText);
    emit keyAnswered(expected, typed, answer.verdict == KeyVerdict::Right);
}

void TForm1::Timer1Timer() {
    lblCursor->setLit(!lblCursor->isLit());
    UpdateStatistics();
}

void TForm1::Timer2Timer() {
    PracticeValues& v = values_;
    tickLessonClock(v.ElapsedMinutes, v.ElapsedSeconds);
    PTempo->setText(lessonClockText(v.ElapsedMinutes, v.ElapsedSeconds));
    Gseg->setProgress(v.ElapsedSeconds);
}

void TForm1::UpdateStatistics() {
    PracticeValues& v = values_;
    const std::optional<AccuracyFigures> accuracy = liveAccuracy(v.CorrectKeys, v.WrongKeys);
    v.CurrentSpeed = lessonSpeed(v.CorrectKeys, v.ElapsedMinutes, v.ElapsedSeconds, v.CurrentSpeed);
    pVel->setText(QString::number(v.CurrentSpeed));
    // Without an accuracy figure the label and gauge keep what they show; the speed has already
    // been updated.
    if (!accuracy) {
        return;
    }
    lblAcertos->setText(accuracy->text);
    gAcertos->setProgress(accuracy->gauge);
}

} // namespace dacilo
