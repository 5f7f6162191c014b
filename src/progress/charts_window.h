#pragma once

#include <QDialog>
#include <QString>

namespace dacilo {

// The progress charts of one student: speed or accuracy of every recorded attempt,
// grouped by lesson, as a table and as a chart. Reads the results file itself.
class TForm7 final : public QDialog {
    Q_OBJECT
public:
    TForm7(const QString& studentName, const QString& dataDir, QWidget* parent = nullptr);

    QString ChartStudentName;
    QString ChartDataDir;
};

} // namespace dacilo
