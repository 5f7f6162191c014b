// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/records.h"
#include "progress/survey_listing.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <optional>
#include <vector>

namespace dacilo {

// The survey grid's content: the listed results, kept as records whose cell texts are
// written when the view asks for them, and a last row of texts (the average row, or the
// empty row of a listing that found nothing). Row r of the model is grid row r + 1; the
// grid's title row is the model's header.
class SurveyGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SurveyGridModel(QObject* parent = nullptr);

    // Replaces the whole content.
    void setContent(std::vector<TResultRec> results, std::optional<SurveyRow> lastRow);
    // The texts of grid row r (1 .. rowCount()) and column c.
    QString cellText(int column, int gridRow) const;
    // What the grid rows are made of: the listed results (grid rows 1 ..), then the last
    // row when there is one.
    const std::vector<TResultRec>& results() const { return results_; }
    const std::optional<SurveyRow>& lastRow() const { return lastRow_; }
    void setFixedColour(const QColor& colour) { fixedColour_ = colour; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<TResultRec> results_;
    std::optional<SurveyRow> lastRow_;
    QColor fixedColour_;
};

// The survey's string grid: seven right-aligned columns under their titles, the first
// column fixed like the title row, not editable.
class SurveyGrid final : public QTableView {
    Q_OBJECT
public:
    explicit SurveyGrid(QWidget* parent = nullptr);
    SurveyGridModel* content() const { return model_; }
    int columnCount() const { return model_->columnCount(); }
    int rowCount() const { return model_->rowCount(); }

private:
    SurveyGridModel* model_ = nullptr;
};

} // namespace dacilo
