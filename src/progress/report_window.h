// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/window_access.h"

#include <QDialog>
#include <QStringList>

class QFileDialog;
class QFrame;
class QPushButton;

namespace dacilo {

class TextView;

// The text report: shown in a read-only memo, printed on the default printer, saved as
// a report file or replaced by one opened from disk.
class TForm11 final : public QDialog {
    Q_OBJECT
public:
    // dataDir is the folder whose data files a saved report must never replace; an
    // empty one stands for the current directory.
    explicit TForm11(const QString& dataDir = QString(), QWidget* parent = nullptr);

    // The report the window holds: the memo keeps it, and printing and saving use it.
    void setReportLines(const QStringList& lines);
    const QStringList& reportLines() const;

private:
    template <class> friend struct testing_support::WindowAccess;

    // "Imprimir": prints the report on the default printer.
    void BitBtn1Click();
    // "Abrir": replaces the report by the lines of a file.
    void BitBtn3Click();
    // "Salvar": writes the report to a file.
    void fClick();

    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* f = nullptr;
    QPushButton* BitBtn4 = nullptr;
    TextView* Memo1 = nullptr;

    // The file dialogs of "Salvar" and "Abrir", built the first time they are asked for.
    QFileDialog* SaveDialog1();
    QFileDialog* OpenDialog1();

    // The file the student confirmed in the dialog, or an empty text when he cancelled.
    static QString askFileName(QFileDialog* dialog);

    QString dataDir_;
    QFileDialog* saveDialog_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
};

} // namespace dacilo
