// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/class_window.h"

#include "data/errors.h"
#include "toolkit/command_guard.h"
#include "toolkit/text_printer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dacilo {

namespace {

// Fills a sortable table with the class figures and prints it as it stands on the screen. The
// constructor builds the widgets and ends with a first refresh(), which reads the rows anew and
// replaces what the table held. printTable() does not read the folder: it takes the text of the
// cells, so the print follows the sort the teacher chose. The column numbers tie these parts
// together: headings(), the cells refresh() sets and the widths and short headings of the print go
// by this order, and a new column has to be added in each.
enum Column { Name, Level, Highest, Passed, Speed, Accuracy, LastDate, ColumnCount };

// Sorts by a number of its own (figures, the order of the last results) while it shows text.
class KeyedItem final : public QTableWidgetItem {
public:
    // The key is kept apart from the text because as text "10,0" would sort before "9,5".
    KeyedItem(const QString& text, double key) : QTableWidgetItem(text) {
        setData(Qt::UserRole, key);
    }
    // An item without a key would count as 0 here, so a column has to hold keyed items in all its
    // rows or in none.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The & only marks the shortcut letter, so a screen reader gets "Atualizar" for "&Atualizar".
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return b;
}

QString padded(const QString& text, int width, bool right) {
    // Cut first, since justifying leaves a longer text as it is, and one long name would push the
    // rest of its line out of the columns.
    const QString cut = text.left(width);
    return right ? cut.rightJustified(width) : cut.leftJustified(width);
}

} // namespace

QStringList ClassWindow::headings() {
    return {QStringLiteral("Nome"),
            QStringLiteral("Nível"),
            QStringLiteral("Lição mais alta"),
            QStringLiteral("Lições aprovadas"),
            QStringLiteral("Velocidade média"),
            QStringLiteral("Precisão média (%)"),
            QStringLiteral("Último resultado")};
}

ClassWindow::ClassWindow(const QString& dataDir, QWidget* parent)
    : QDialog(parent), dataDir_(dataDir) {
    setWindowTitle(QStringLiteral("Turma"));
    tabela = new QTableWidget(0, ColumnCount, this);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setAccessibleName(QStringLiteral("Turma"));
    tabela->setHorizontalHeaderLabels(headings());
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->verticalHeader()->hide();
    tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabela->horizontalHeader()->setStretchLastSection(true);
    // By name until the teacher picks another column.
    tabela->horizontalHeader()->setSortIndicator(Name, Qt::AscendingOrder);
    estado = new QLabel(this);
    estado->setObjectName(QStringLiteral("estado"));
    atualizar = button(QStringLiteral("&Atualizar"), "atualizar", this);
    imprimir = button(QStringLiteral("&Imprimir"), "imprimir", this);
    fechar = button(QStringLiteral("&Fechar"), "fechar", this);
    connectCommand(atualizar, &QPushButton::clicked, this, &ClassWindow::refresh);
    connectCommand(imprimir, &QPushButton::clicked, this, &ClassWindow::printTable);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(estado, 1);
    buttons->addWidget(atualizar);
    buttons->addWidget(imprimir);
    buttons->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabela);
    layout->addLayout(buttons);
    resize(980, 460);
    // Comes last: it needs the table and the status label, and its sort goes by the indicator set
    // above.
    refresh();
}

void ClassWindow::refresh() {
    std::vector<ClassRow> rows;
    try {
        rows = readClassTable(dataDir_);
    } catch (const DaciloError& e) {
        // The rows of an earlier reading go, so that old figures do not stand beside the error.
        tabela->setRowCount(0);
        estado->setText(QStringLiteral("Não foi possível ler a turma: ") + e.message());
        estado->setAccessibleName(estado->text());
        return;
    }
    // Rows go in unsorted, and the sort the teacher chose is applied once they are all there.
    tabela->setSortingEnabled(false);
    tabela->setRowCount(int(rows.size()));
    for (int k = 0; k < int(rows.size()); ++k) {
        const ClassRow& r = rows[std::size_t(k)];
        auto* name = new QTableWidgetItem(r.name);
        tabela->setItem(k, Name, name);
        tabela->setItem(k, Level, new QTableWidgetItem(r.level));
        tabela->setItem(k, Highest,
                        new KeyedItem(QString::number(r.highestLesson), r.highestLesson));
        tabela->setItem(k, Passed,
                        new KeyedItem(QString::number(r.lessonsPassed), r.lessonsPassed));
        // A student without a mean shows an empty cell and gets the key -1, so he sorts below a
        // mean of 0.
        tabela->setItem(k, Speed,
                        new KeyedItem(classFigure(r.meanSpeed), r.meanSpeed.value_or(-1)));
        tabela->setItem(k, Accuracy,
                        new KeyedItem(classFigure(r.meanAccuracy), r.meanAccuracy.value_or(-1)));
        // Sorts by the place in the results file and not by the text of the date; a student
        // without results has -1 and comes before place 0.
        tabela->setItem(k, LastDate, new KeyedItem(r.lastDate, r.lastResultAt));
        // Reading the cells back by row k works only while sorting is off; with it on, a cell just
        // set could have moved the row.
        for (int c = Highest; c <= Accuracy; ++c) {
            tabela->item(k, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Turning sorting on sorts at once by the column and direction of the heading's indicator, so
    // the teacher's choice outlives a refresh.
    tabela->setSortingEnabled(true);
    estado->setText(studentCountText(qsizetype(rows.size())));
    estado->setAccessibleName(estado->text());
}

void ClassWindow::printTable() {
    // In characters of a fixed-width font: 72 for the columns and 6 for the spaces between them
    // make a line of 78.
    static constexpr int Widths[ColumnCount] = {20, 14, 6, 6, 8, 8, 10};
    static const QStringList Short = {QStringLiteral("Nome"),   QStringLiteral("Nível"),
                                      QStringLiteral("Lição"),  QStringLiteral("Aprov."),
                                      QStringLiteral("Veloc."), QStringLiteral("Precis."),
                                      QStringLiteral("Último")};
    const auto line = [&](const std::function<QString(int)>& cell) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) {
            cells << padded(cell(c), Widths[c], c >= Highest && c <= Accuracy);
        }
        return cells.join(QLatin1Char(' '));
    };
    TextPrinter printer(QStringLiteral("Turma"));
    printer.setFont(QStringLiteral("Courier New"), 12, true);
    printer.printLine(QStringLiteral("Dacilo 2.0 - Turma"));
    printer.printLine(QString());
    printer.setFont(QStringLiteral("Courier New"), 9, true);
    printer.printLine(line([](int c) { return Short[c]; }));
    printer.setFont(QStringLiteral("Courier New"), 9);
    for (int row = 0; row < tabela->rowCount(); ++row) {
        // Each cell has an item, since refresh() sets all seven columns of the rows it makes.
        printer.printLine(line([&](int c) { return tabela->item(row, c)->text(); }));
    }
    printer.end();
}

} // namespace dacilo
