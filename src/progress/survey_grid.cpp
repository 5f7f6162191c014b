// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/survey_grid.h"

#include <QHeaderView>

namespace dacilo {

SurveyGridModel::SurveyGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void SurveyGridModel::setContent(std::vector<TResultRec> results,
                                 std::optional<SurveyRow> lastRow) {
    beginResetModel();
    results_ = std::move(results);
    lastRow_ = std::move(lastRow);
    endResetModel();
}

QString SurveyGridModel::cellText(int column, int gridRow) const {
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
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SurveyGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

SurveyGrid::SurveyGrid(QWidget* parent) : QTableView(parent), model_(new SurveyGridModel(this)) {
    setModel(model_);
    // Every row has the height of the font; the view need not measure 32,768 of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

} // namespace dacilo
