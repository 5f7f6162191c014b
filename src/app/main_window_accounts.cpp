// Student accounts from the main window: enrolment and removal.
#include "app/main_window.h"

namespace dacilo {

void TForm1::MagicButton3Click() {}
void TForm1::RemoverClick() {}

} // namespace dacilo
