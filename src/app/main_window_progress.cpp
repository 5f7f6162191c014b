// The results survey from the main window.
#include "app/main_window.h"

#include "data/records.h"
#include "progress/survey_window.h"

#include <QLabel>

namespace dacilo {

void TForm1::B_RelatClick() {
    TForm6 survey(values_.DataDir, values_.CurrentStudentName, PNivel->text(),
                  values_.CurrentLesson, this);
    survey.exec();
}

} // namespace dacilo
