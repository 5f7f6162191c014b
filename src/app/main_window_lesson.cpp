// The lesson road of the main window: login, lesson choice, line presentation and typing.
#include "app/main_window.h"

namespace dacilo {

void TForm1::bAbrirClick() {}
void TForm1::BIniciarClick() {}
void TForm1::SelectLesson() {}
void TForm1::SetUpLine() {}
void TForm1::ShowRequirements() {}
void TForm1::ResetStatistics() {}
void TForm1::ResetLineColours() {}
void TForm1::txtLetraKeyPress(QChar&) {}
void TForm1::Timer1Timer() {}
void TForm1::Timer2Timer() {}
void TForm1::UpdateStatistics() {}

} // namespace dacilo
