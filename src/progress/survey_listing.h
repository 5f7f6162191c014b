// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/decimal_text.h"
#include "data/records.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace dacilo {

// The seven cell texts of one survey grid row: No., speed, accuracy, duration, date,
// lesson, result.
using SurveyRow = std::array<QString, 7>;

// The column titles of the survey grid (its row 0) and their widths in pixels.
const SurveyRow& surveyTitles();
const std::array<int, 7>& surveyColumnWidths();

// Decimal digits with blanks in front up to width characters; a longer text is not cut.
QString padInt(long long value, int width);
// Minutes, ":", seconds in two digits: 3:07, 12:45, 0:05.
QString durationText(long long minutes, long long seconds);
// The mean of totalSeconds over count results: trunc(A / 60), ":", trunc(A) mod 60.
QString meanDurationText(double totalSeconds, int count);
// The one-word rating of the passed results' share of all listed results.
int passPercentage(int passed, int failed);
QString ratingText(int percentage);
// The survey gauge after record i of a file whose last record number is last; none
// when the file holds fewer than two records.
std::optional<int> gaugeStep(int i, int last);

// One listing: the results of one student whose lesson lies in first..last, in the order
// they are added, with the sums for the average row. The sums are 4-byte reals, as the
// results file keeps its accuracy.
class SurveyListing {
public:
    SurveyListing(QString studentName, int first, int last);

    // Same name (same characters, case counts) and a lesson within the range.
    bool matches(const TResultRec& rec) const;
    // Adds a listed result; gives its row (number = found() after adding).
    SurveyRow add(const TResultRec& rec);
    // Adds a listed result to the count and the sums only.
    void tally(const TResultRec& rec);
    int found() const { return found_; }
    // The average row; only meaningful when found() > 0.
    SurveyRow averageRow() const;

private:
    QString name_;
    int first_;
    int last_;
    int found_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    float totalSeconds_ = 0.0f;
    float speedSum_ = 0.0f;
    float precisionSum_ = 0.0f;
};

// The text of one cell of the row of a listed result: column 0 the row number, then
// speed, accuracy, duration, date, lesson and result.
QString surveyCell(int column, int number, const TResultRec& rec);
SurveyRow surveyRow(int number, const TResultRec& rec);

// Runs a listing over the results file of dataDir: every record in file order, each
// listed one handed to onRow with its grid row number (1, 2, ...), the gauge steps to
// onGauge. File errors throw IoError; the rows handed on before the error stay handed.
struct SurveyResult {
    int found = 0;
    SurveyRow average; // the average row, or empty cells when nothing was found
};
SurveyResult listResults(const QString& dataDir, const QString& studentName, int first, int last,
                         const std::function<void(int row, const SurveyRow&)>& onRow,
                         const std::function<void(int percent)>& onGauge = {});

// The same listing handing on each listed record itself, for a grid that writes a row's
// texts only when it shows them. onRecord must leave the results file alone: the listing
// lists what the file holds when it is read, in one go, and does not look at it again.
SurveyResult listResultRecords(const QString& dataDir, const QString& studentName, int first,
                               int last,
                               const std::function<void(int row, const TResultRec&)>& onRecord,
                               const std::function<void(int percent)>& onGauge = {});

// The text of L_Total after a listing.
QString foundText(int found);

} // namespace dacilo
