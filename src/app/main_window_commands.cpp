// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that open another window or act on the window as a whole:
// accounts, the survey, the browsers, help, About, pause, sound and leaving. The lesson
// road and the end of a lesson have files of their own.
#include "app/main_window.h"

#include "app/about_window.h"
#include "browsers/lesson_browser.h"
#include "browsers/level_window.h"
#include "data/checked16.h"
#include "data/opened_file.h"
#include "progress/survey_window.h"
#include "students/enrol_dialog.h"
#include "students/removal_dialog.h"
#include "toolkit/help_viewer.h"

#include <QAction>
#include <QLabel>

namespace dacilo {

void TForm1::MagicButton3Click() {
    TForm3 dialog(values_.DataDir, this);
    dialog.exec();
}

void TForm1::RemoverClick() {
    TForm8 dialog(values_.DataDir, values_.CurrentStudentName, this);
    dialog.exec();
    const QString opened = values_.CurrentStudentName;
    if (!dialog.removalRan() || opened.isEmpty()) {
        return;
    }
    // The removal renumbers the students after the removed one; the opened student's
    // record number must follow, or a later promotion would write another student's record.
    OpenedFile file(Students);
    const int n = Students.count();
    for (int k = 0; k < n; ++k) {
        if (Students.readAt(k).Name == opened) {
            values_.StudentIndex = toI16(k);
            break;
        }
    }
    file.close();
}

void TForm1::B_RelatClick() {
    TForm6 survey(values_.DataDir, values_.CurrentStudentName, PNivel->text(),
                  values_.CurrentLesson, this);
    survey.exec();
}

void TForm1::Lies1Click() {
    TForm9 browser(values_.DataDir, this);
    browser.exec();
}

void TForm1::Nveis1Click() {
    TForm10 levels(values_.DataDir, this);
    levels.exec();
}

void TForm1::bAjudaClick() {
    HelpViewer::showHelp(this, values_.DataDir);
}

void TForm1::mSairClick() {
    close();
}

void TForm1::BPausarClick() {
    StopTypingState();
}

void TForm1::mLigadoClick() {
    mLigado->toggle();
}

void TForm1::Sobre1Click() {
    TForm14 about(this);
    about.exec();
}

} // namespace dacilo
