// The lesson browser and the level table from the main window.
#include "app/main_window.h"

namespace dacilo {

void TForm1::Lies1Click() {}
void TForm1::Nveis1Click() {}

} // namespace dacilo
