// The results survey from the main window.
#include "app/main_window.h"

namespace dacilo {

void TForm1::B_RelatClick() {}

} // namespace dacilo
