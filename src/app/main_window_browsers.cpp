// The lesson browser and the level table from the main window.
#include "app/main_window.h"
#include "browsers/lesson_browser.h"
#include "browsers/level_window.h"

namespace dacilo {

void TForm1::Lies1Click() {
    TForm9 browser(values_.DataDir, this);
    browser.exec();
}

void TForm1::Nveis1Click() {
    TForm10 levels(values_.DataDir, this);
    levels.exec();
}

} // namespace dacilo
