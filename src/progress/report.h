// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/survey_listing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dacilo {

// A report line holds at most this many characters.
inline constexpr int ReportLineLimit = 255;
// The width of the date field of a report row. A ten-character date fills it and so
// follows the duration with no blank: other programs read the report by these columns.
inline constexpr int ReportDateWidth = 10;

// The report field Fw(t): t right-aligned in exactly w characters; a longer text gives
// its first w characters and an empty text w - 1 blanks.
QString reportField(const QString& text, int width);

// The nine lines above the rows: title block, the level caption, "Data : " + date,
// the column header.
QStringList reportHeader(const QString& levelCaption, const QString& date);
// One line from the seven cell texts of a survey grid row.
QString reportRow(const SurveyRow& cells);
// The whole report: the header and one line for each grid row given (grid rows 1 to
// the last one).
QStringList buildReport(const QString& levelCaption, const QString& date,
                        const std::vector<SurveyRow>& rows);
// The line of a listed result, written straight from the record: the line
// reportRow(surveyRow(number, rec)) gives.
QString reportRow(int number, const TResultRec& rec);
// The report of a listing as the survey grid keeps it: one line for each listed result
// (numbered from 1), then one for the last row when there is one.
QStringList buildReport(const QString& levelCaption, const QString& date,
                        const std::vector<TResultRec>& results,
                        const std::optional<SurveyRow>& lastRow);

// The bytes of a report file: every line in Windows-1252 followed by CR LF.
QByteArray encodeReportFile(const QStringList& lines);
// The lines of a report file's bytes: a line ends at CR LF, a lone CR or a lone LF;
// the byte 26 ends the text; a line keeps its first 255 characters.
QStringList decodeReportFile(const QByteArray& bytes);

// Writes the report file (an existing file is replaced whole, or kept whole when the new
// one cannot be written) and reads one back; failures throw IoError with the file error's
// message. A file that is not a regular one (a pipe, a device) is neither written nor read:
// DaciloError with notARegularFileMessage().
void saveReportFile(const QString& path, const QStringList& lines);
QStringList openReportFile(const QString& path);
QString notARegularFileMessage();
// The warning when the name chosen for a report is one of the program's own files.
QString programFileRefusal();

// The printed size of report line `index` (from 0): 8 points for the first line, 24 for
// the next three, 14 for the rest.
int reportPointSize(int index);

} // namespace dacilo
