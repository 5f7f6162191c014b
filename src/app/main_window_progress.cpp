// The results survey from the main window.
#include "app/main_window.h"

#include "progress/survey_window.h"

#include "toolkit/spin_edit.h"
#include <QLabel>
#include <algorithm>

namespace dacilo {

void TForm1::B_RelatClick() {
    TForm6 survey(this);
    survey.SurveyDataDir = values_.DataDir;
    TForm6::SetCaption(survey.L6Nivel, QStringLiteral("Nivel: ") + PNivel->text());
    survey.SurveyStudentName = values_.CurrentStudentName.left(30);
    // An opened student always has a lesson; the range never goes below lesson 1.
    const int lesson = std::max<int>(values_.CurrentLesson, 1);
    survey.SE1->setMaxValue(lesson);
    survey.SE->setValue(1);
    survey.SE1->setValue(lesson);
    survey.exec();
}

} // namespace dacilo
