// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers that walk the lesson road in the real windows: answer the login and the
// lesson dialog, and type into the key box as a user would.

#include "app/main_window.h"
#include "practice/lesson_dialog.h"
#include "students/login_dialog.h"
#include "support/controls.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/key_box.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace road {

// Answers the next lesson dialog: look runs first (checks on the dialog as shown),
// then the lesson is set (0 keeps the offered one) and OK is pressed.
inline void chooseInNextLessonDialog(int lesson, std::function<void(dacilo::TForm4*)> look = {}) {
    testing_support::onNextDialog<dacilo::TForm4>([lesson, look](dacilo::TForm4* d) {
        if (look) {
            look(d);
        }
        if (lesson > 0) {
            testing_support::control<QSpinBox>(d, "SpinLicao")->setValue(lesson);
        }
        testing_support::control<QPushButton>(d, "BitBtn1")->click();
    });
}

// Loads lesson `lesson` in the main window and starts typing through "Iniciar"; the
// timers are held still so that the test drives them.
inline void startTypingLesson(dacilo::TForm1& w, int lesson) {
    chooseInNextLessonDialog(lesson);
    testing_support::MainWindowAccess::SelectLesson(w);
    testing_support::MainWindowAccess::StopTypingState(w);
    testing_support::control<QPushButton>(&w, "bIniciar")->click();
    ASSERT_TRUE(testing_support::control<dacilo::KeyBox>(&w, "txtLetra")->isEnabled());
    testing_support::control<QTimer>(&w, "Timer1")->stop();
    testing_support::control<QTimer>(&w, "Timer2")->stop();
}

// Picks the name at index in the login list with the keyboard, as a user would.
inline void pickName(dacilo::TForm2* d, int index) {
    QComboBox* const names = testing_support::control<QComboBox>(d, "Cb1");
    while (names->currentIndex() < index) {
        QTest::keyClick(names, Qt::Key_Down);
    }
}

// Answers the next login dialog: the name at index, the password typed, OK.
inline void answerNextLogin(int index, const QString& password,
                            std::function<void(dacilo::TForm2*)> look = {}) {
    testing_support::onNextDialog<dacilo::TForm2>([index, password, look](dacilo::TForm2* d) {
        if (look) {
            look(d);
        }
        pickName(d, index);
        QTest::keyClicks(testing_support::control<QLineEdit>(d, "t2Senha"), password);
        testing_support::control<QPushButton>(d, "BitBtn1")->click();
    });
}

// One key as the keyboard delivers it: Enter and backspace as their keys, every other
// character as a key press carrying its text (accented letters included).
inline void typeKey(QWidget* box, QChar c) {
    if (c == QChar(13)) {
        QTest::keyClick(box, Qt::Key_Return);
    } else if (c == QChar(8)) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

inline void typeKeys(QWidget* box, const QString& text) {
    for (QChar c : text) {
        typeKey(box, c);
    }
}

// A character composed by the input method (a dead key and a letter).
inline void commitFromInputMethod(QWidget* box, const QString& text) {
    QInputMethodEvent compose;
    compose.setCommitString(text);
    QApplication::sendEvent(box, &compose);
}

} // namespace road
