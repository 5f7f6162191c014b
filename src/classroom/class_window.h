// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classroom/class_table.h"
#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dacilo {

// The class at a glance for the teacher: one row per student, sorted by any column with a
// click on its heading, printed as it is sorted. It reads the folder without waiting for
// the pupils' lessons, and reads it again on Atualizar.
class ClassWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ClassWindow(const QString& dataDir, QWidget* parent = nullptr);

    // The column headings, in order.
    static QStringList headings();

private:
    template <class> friend struct testing_support::WindowAccess;

    // "Atualizar": reads the folder and fills the table; a failure is told in the status
    // line.
    void refresh();
    // "Imprimir": prints the table in the order shown on the default printer.
    void printTable();

    QTableWidget* tabela = nullptr;
    QLabel* estado = nullptr;
    QPushButton* atualizar = nullptr;
    QPushButton* imprimir = nullptr;
    QPushButton* fechar = nullptr;

    QString dataDir_;
};

} // namespace dacilo
