// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/survey_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

namespace dacilo {
namespace {

// What a screen reader reads of the grid: a table whose children are, row by row, a
// header slot and the cells of that row, with the corner and the column titles first,
// numbered as the table view numbers them in the focus and selection events it sends.
// Every index a reader asks for is checked against the grid as it is now: a reader that
// still holds indexes of the listing before gets nothing for the rows that are gone.
class GridPart final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // row -1 is the title row, column -1 the row header column.
    GridPart(QTableView* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    // The pointer is tested first because it turns null once the grid is destroyed. Only the upper
    // ends are compared: child() never makes a part below -1, and the titles at -1 stay valid
    // however few rows are left.
    bool isValid() const override {
        return grid_ && row_ < grid_->model()->rowCount() &&
               column_ < grid_->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // Only the name is answered; a description, value or help text comes back empty. A row header
    // takes the model's vertical header text, which falls through to Qt's default of section + 1,
    // so model row 0 is read as "1".
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return QString();
        }
        const QAbstractItemModel* model = grid_->model();
        if (row_ < 0) {
            return column_ < 0 ? QString() : model->headerData(column_, Qt::Horizontal).toString();
        }
        if (column_ < 0) {
            return model->headerData(row_, Qt::Vertical).toString();
        }
        return model->index(row_, column_).data().toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Gives screen coordinates: positions inside the header's or the table's viewport are shifted
    // by where that viewport lies on the screen. The corner and the row headers have no rectangle,
    // and state() therefore reports them as invisible.
    QRect rect() const override {
        if (!isValid() || !grid_->isVisible()) {
            return QRect();
        }
        if (row_ < 0) {
            const QHeaderView* header = grid_->horizontalHeader();
            if (column_ < 0) {
                return QRect();
            }
            const QRect r(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                          header->height());
            return r.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        if (column_ < 0) {
            return QRect();
        }
        const QRect r = grid_->visualRect(grid_->model()->index(row_, column_));
        return r.translated(grid_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        if (row_ < 0) {
            return column_ < 0 ? QAccessible::Pane : QAccessible::ColumnHeader;
        }
        return column_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        st.readOnly = true;
        // A title is judged by its rectangle alone. A cell has to meet the viewport as well,
        // because visualRect() still gives a rectangle for a cell that is scrolled out of view.
        if (rect().isEmpty() || (row_ >= 0 && column_ >= 0 &&
                                 !grid_->viewport()->rect().intersects(
                                     grid_->visualRect(grid_->model()->index(row_, column_))))) {
            st.invisible = true;
        }
        if (row_ >= 0 && column_ >= 0) {
            const QModelIndex index = grid_->model()->index(row_, column_);
            // This follows the model's flags, so a cell of column 0, which is enabled but not
            // selectable, is offered neither for selection nor for focus.
            if (index.flags() & Qt::ItemIsSelectable) {
                st.selectable = true;
                st.focusable = true;
            }
            st.selected = isSelected();
            st.focused = grid_->hasFocus() && grid_->currentIndex() == index;
        }
        return st;
    }
    // Titles, row headers and the corner do not offer the cell interface, although the class
    // implements it for all parts. The cast is needed since the result is a bare void pointer: it
    // must point at the cell interface's own part of the object, which lies elsewhere than the
    // first base class.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface && row_ >= 0 && column_ >= 0) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && grid_->selectionModel() &&
               grid_->selectionModel()->isSelected(grid_->model()->index(row_, column_));
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* table = parent();
        // The title row comes first in the numbering and starts with the corner, so the title of
        // column 2 is child 3.
        QAccessibleInterface* title = table ? table->child(column_ + 1) : nullptr;
        return title ? QList<QAccessibleInterface*>{title} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int row() const { return row_; }
    int column() const { return column_; }

private:
    // A reader may hold a part longer than the widget lives, so the part must notice when the grid
    // goes away instead of keeping a plain pointer.
    QPointer<QTableView> grid_;
    int row_;
    int column_;
};

// The accessible table itself. It makes a GridPart when an index is first asked for and remembers
// its id, so that repeated questions about one cell get the same object. Qt's accessibility cache
// holds the parts, and this class tells it when to delete them.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override { forgetParts(); }

    // The cast relies on surveyGridAccessible(), which builds this object only for a SurveyGrid.
    QTableView* grid() const { return static_cast<QTableView*>(widget()); }
    int columns() const { return grid()->model()->columnCount(); }
    int rows() const { return grid()->model()->rowCount(); }

    // One row is added for the titles and one column for the row headers: 10 results in 7 columns
    // give 11 * 8 = 88 children. child(), cellAt(), indexOfChild() and columnHeaderCells() all
    // depend on this layout and have to change together.
    int childCount() const override { return (rows() + 1) * (columns() + 1); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // The id is looked up again instead of storing a pointer, since an id whose interface has
        // been deleted yields null. In that case a new part is made below and its id replaces the
        // old one.
        if (const auto it = parts_.constFind(index); it != parts_.constEnd()) {
            if (QAccessibleInterface* part = QAccessible::accessibleInterface(*it)) {
                return part;
            }
        }
        const int width = columns() + 1;
        // With 7 columns the width is 8, so index 19 becomes row 19 / 8 - 1 = 1 and column 19 % 8
        // - 1 = 2. Index 0 gives -1 and -1, the corner.
        auto* part = new GridPart(grid(), index / width - 1, index % width - 1);
        // Registering hands the part to Qt's cache, which owns it from here on; it must be removed
        // by its id and not with a plain delete.
        parts_.insert(index, QAccessible::registerAccessibleInterface(part));
        return part;
    }
    // The reverse of child(): row 1, column 2 gives 2 * 8 + 3 = 19. The dynamic cast turns away
    // interfaces that are not parts of a grid, and a part whose row is gone gets -1 instead of an
    // index past the end.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* part = dynamic_cast<const GridPart*>(child);
        if (!part || !part->isValid()) {
            return -1;
        }
        return (part->row() + 1) * (columns() + 1) + part->column() + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates, while indexAt() expects viewport ones. Where no
        // cell lies, such as below the last row, the index is invalid and the answer is null.
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        return grid()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column())
                                                       : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Takes model rows and columns, counted from 0 without the titles. The bounds are checked here
    // because child() could not tell: column 7 of row 0 would otherwise land on the row header of
    // row 1.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rows() || column < 0 || column >= columns()) {
            return nullptr;
        }
        return child((row + 1) * (columns() + 1) + column + 1);
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes()) {
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column())) {
                cells << cell;
            }
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The grid selects one cell at a time, never a whole row or column.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Every change of the grid is a new listing: the parts are made again as asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetParts(); }

private:
    QModelIndexList selectedIndexes() const {
        return grid()->selectionModel() ? grid()->selectionModel()->selectedIndexes()
                                        : QModelIndexList();
    }
    // Deletes the parts through Qt's cache and then drops the ids, so that child() starts afresh.
    // The destructor needs it too, since destroying the hash frees only the numbers and not the
    // parts behind them.
    void forgetParts() const {
        for (QAccessible::Id id : std::as_const(parts_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        parts_.clear();
    }

    // Child index to interface id. It is mutable because child() is const in Qt's interface and
    // yet fills it. The keys hold only for the current column count, one more reason to empty it
    // when the model changes.
    mutable QHash<int, QAccessible::Id> parts_;
};

// Qt calls this with a class name and an object. Null for anything but the survey grid lets Qt go
// on to other factories or its own interfaces. The name must match the class's full name with its
// namespace, or the grid would lose this table.
QAccessibleInterface* surveyGridAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("dacilo::SurveyGrid") && object && object->isWidgetType()) {
        return new GridAccessible(static_cast<QTableView*>(object));
    }
    return nullptr;
}

} // namespace

SurveyGridModel::SurveyGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void SurveyGridModel::setContent(std::vector<TResultRec> results,
                                 std::optional<SurveyRow> lastRow) {
    // Both members change between the begin and end calls, so attached views drop their old
    // indexes and read the new row count only when it is complete.
    beginResetModel();
    results_ = std::move(results);
    lastRow_ = std::move(lastRow);
    endResetModel();
}

QString SurveyGridModel::cellText(int column, int gridRow) const {
    // Grid row 1 is results_[0]. With 3 results and a last row, grid row 4 gives r = 3, equal to
    // the size, and takes the last row; grid row 5 gives an empty text. Negative values are turned
    // away before the casts to an unsigned type, where they would become huge.
    const int r = gridRow - 1;
    if (r < 0 || column < 0 || column >= columnCount()) {
        return QString();
    }
    if (std::size_t(r) < results_.size()) {
        return surveyCell(column, gridRow, results_[std::size_t(r)]);
    }
    if (lastRow_ && std::size_t(r) == results_.size()) {
        return (*lastRow_)[std::size_t(column)];
    }
    return QString();
}

// A valid parent is a cell, and cells of a table have no children, so Qt expects 0 there.
int SurveyGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(results_.size()) + (lastRow_ ? 1 : 0);
}

int SurveyGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(surveyTitles().size());
}

QVariant SurveyGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.column(), index.row() + 1);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The first column is a fixed column, like the title row.
        if (index.column() == 0 && fixedColour_.isValid()) {
            // Until setFixedColour() gives a valid colour, the role stays empty and the view
            // paints its usual background.
            return fixedColour_;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant SurveyGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole) {
            return surveyTitles()[std::size_t(section)];
        }
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Vertical headers, other roles and sections out of range are left to Qt, which numbers the
    // rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SurveyGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

SurveyGrid::SurveyGrid(QWidget* parent) : QTableView(parent), model_(new SurveyGridModel(this)) {
    // The static makes the installation run once, when the first grid is built; later grids skip
    // it. The comma expression serves only to give the variable a value.
    static const bool readable = (QAccessible::installFactory(surveyGridAccessible), true);
    Q_UNUSED(readable);
    setModel(model_);
    // Every row has the height of the font; the view need not measure 32,768 of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

} // namespace dacilo
