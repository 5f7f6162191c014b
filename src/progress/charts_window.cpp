#include "progress/charts_window.h"

namespace dacilo {

TForm7::TForm7(const QString& studentName, const QString& dataDir, QWidget* parent)
    : QDialog(parent), ChartStudentName(studentName.left(30)), ChartDataDir(dataDir) {}

} // namespace dacilo
