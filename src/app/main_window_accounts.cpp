// Student accounts from the main window: enrolment and removal.
#include "app/main_window.h"

#include "data/checked16.h"
#include "data/opened_file.h"
#include "students/enrol_dialog.h"
#include "students/removal_dialog.h"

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

} // namespace dacilo
