// The end of a lesson in the main window: ranking update, judgement, result record.
#include "app/main_window.h"

namespace dacilo {

void TForm1::RecordResult() {}
void TForm1::JudgeLesson() {}
void TForm1::ClassifyPractice() {}
void TForm1::RecordesClick() {}

} // namespace dacilo
