// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/survey_listing.h"

#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_codec.h"
#include "data/record_file.h"

#include <cmath>
#include <vector>

namespace dacilo {

// The order must match the column numbers in surveyCell(). The number of titles is also the
// model's column count, so cells, titles and widths have to be changed together.
const SurveyRow& surveyTitles() {
    static const SurveyRow titles{QStringLiteral("No."),         QStringLiteral("Velocidade"),
                                  QStringLiteral("Precisão(%)"), QStringLiteral("Duração"),
                                  QStringLiteral(" Data    "),   QStringLiteral("Licao"),
                                  QStringLiteral("Resultado   ")};
    return titles;
}

const std::array<int, 7>& surveyColumnWidths() {
    static const std::array<int, 7> widths{64, 64, 76, 54, 55, 36, 77};
    return widths;
}

// padInt(85, 6) gives four blanks and "85".
QString padInt(long long value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

namespace {

QString twoDigits(long long n) {
    return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

} // namespace

// The seconds are not carried over into minutes: 1 and 75 give "1:75". Callers pass seconds below
// 60 if they want a clock-like text.
QString durationText(long long minutes, long long seconds) {
    return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

// 400 seconds over 3 results give a mean of 133.33, hence 133.33 / 60 cut to 2 minutes and 133 %
// 60 = 13 seconds: "2:13". The count must not be 0; averageRow() returns before this call when
// nothing was found.
QString meanDurationText(double totalSeconds, int count) {
    const double mean = totalSeconds / count;
    const auto minutes = static_cast<long long>(std::trunc(mean / 60));
    const auto seconds = static_cast<long long>(std::trunc(mean)) % 60;
    return durationText(minutes, seconds);
}

int passPercentage(int passed, int failed) {
    // For whole numbers of this size trunc of the real quotient is the integer quotient.
    if (passed <= 0) {
        return 0;
    }
    // Widened before multiplying, so that the factor 100 cannot overflow an int. 2 passed and 1
    // failed give 200 / 3 = 66. The early return keeps the divisor above 0 as long as failed is
    // not negative.
    return int((long long)passed * 100 / ((long long)passed + failed));
}

// The limits are tested upwards, each one taking what the one before left over: 59 is "Regular ",
// 60 is already "Bom ". The dashes stand for 0, which also comes out when the passed share is
// below one percent, as with 1 of 200.
QString ratingText(int percentage) {
    if (percentage <= 0) {
        return QStringLiteral("---------  ");
    }
    if (percentage < 60) {
        return QStringLiteral("Regular ");
    }
    if (percentage < 70) {
        return QStringLiteral("Bom ");
    }
    if (percentage < 80) {
        return QStringLiteral("Muito Bom");
    }
    if (percentage < 90) {
        return QStringLiteral("Otimo ");
    }
    return QStringLiteral("Excelente ");
}

// Record 1 of a file whose last is 3 gives 33, and the last record gives 100. A last of 0 would
// divide by zero, and an empty file gives -1; both return no step.
std::optional<int> gaugeStep(int i, int last) {
    if (last <= 0) {
        return std::nullopt;
    }
    return int((long long)i * 100 / last);
}

SurveyListing::SurveyListing(QString studentName, int first, int last)
    : name_(std::move(studentName)), first_(first), last_(last) {}

// scanResults() does not call this but tests the stored bytes itself, and add() and tally() count
// whatever they are handed. A change of the listing rule therefore has to be made there as well.
bool SurveyListing::matches(const TResultRec& rec) const {
    return rec.Lesson >= first_ && rec.Lesson <= last_ && rec.StudentName == name_;
}

QString surveyCell(int column, int number, const TResultRec& rec) {
    switch (column) {
    case 0:
        return QString::number(number);
    case 1:
        return padInt(rec.Speed, 6);
    case 2:
        return fixed2(rec.Precision, 5);
    case 3:
        return durationText(rec.Minutes, rec.Seconds);
    case 4:
        return rec.Date;
    case 5:
        return QString::number(rec.Lesson);
    case 6:
        return rec.Verdict + QLatin1Char(' ');
    default:
        return QString();
    }
}

SurveyRow surveyRow(int number, const TResultRec& rec) {
    SurveyRow row;
    for (int c = 0; c < int(row.size()); ++c) {
        row[std::size_t(c)] = surveyCell(c, number, rec);
    }
    return row;
}

SurveyRow SurveyListing::add(const TResultRec& rec) {
    // The tally comes first because it raises found_, which is the number written into the row.
    tally(rec);
    return surveyRow(found_, rec);
}

// Durations are summed in whole seconds, 3:07 as 187. Any verdict other than exactly "Aprovado"
// counts as failed, so passed_ and failed_ together always equal found_.
void SurveyListing::tally(const TResultRec& rec) {
    ++found_;
    totalSeconds_ += float(int(rec.Minutes) * 60 + int(rec.Seconds));
    speedSum_ += float(rec.Speed);
    precisionSum_ += rec.Precision;
    if (rec.Verdict == QLatin1String("Aprovado")) {
        ++passed_;
    } else {
        ++failed_;
    }
}

SurveyRow SurveyListing::averageRow() const {
    if (found_ == 0) {
        return {};
    }
    return {QStringLiteral("Media"),
            fixed2(double(speedSum_) / found_, 6),
            fixed2(double(precisionSum_) / found_, 6),
            meanDurationText(double(totalSeconds_), found_),
            QStringLiteral("--------"),
            QStringLiteral("---"),
            ratingText(passPercentage(passed_, failed_))};
}

namespace {

// The listing over the file read in one go. When the file may change while the listing
// runs (the caller's hands run at each listed record), recheck makes each of them look
// whether the file still holds the next record, as reading the records one by one would.
SurveyResult scanResults(const QString& dataDir, const QString& studentName, int first, int last,
                         const std::function<void(int row, const TResultRec&)>& onRecord,
                         const std::function<void(int percent)>& onGauge, bool recheck) {
    ResultFile results(dataDir, QString::fromLatin1(ResultsFileName));
    OpenedFile opened(results);
    // A record is decoded only when its name and lesson, looked at as stored, make it one
    // of the listed.
    const std::vector<std::uint8_t> bytes = results.readAllBytes();
    // The division drops an incomplete record at the end of the file. An empty file gives -1, so
    // the loop does not run and the result holds 0 and empty cells.
    const int lastRecord = int(bytes.size() / TResultRec::Size) - 1;
    const ShortStringKey name(studentName, 30);
    SurveyListing listing(studentName, first, last);
    for (int i = 0; i <= lastRecord; ++i) {
        const std::uint8_t* at = bytes.data() + std::size_t(i) * TResultRec::Size;
        const int lesson = TResultRec::encodedLesson(at);
        if (lesson >= first && lesson <= last && name.matches(at + TResultRec::StudentNameAt, 30)) {
            const TResultRec rec = TResultRec::decode(at);
            listing.tally(rec);
            // The record is already tallied here, so found() is its own row number, 1 for the
            // first listed.
            if (onRecord) {
                onRecord(listing.found(), rec);
            }
            // After record 4 the file must still hold at least 6 records. The last record has no
            // successor and is not checked. The check only decides whether to go on: the next
            // record is still taken from the bytes read at the start.
            if (recheck && i < lastRecord && results.count() <= i + 1) {
                throw IoError(IoError::ReadBeyondEnd);
            }
        }
        // The gauge moves for every record of the file, listed or not, and after the record's row
        // has been handed on.
        if (const auto step = gaugeStep(i, lastRecord); step && onGauge) {
            onGauge(*step);
        }
    }
    opened.close();
    return {listing.found(), listing.averageRow()};
}

} // namespace

SurveyResult listResults(const QString& dataDir, const QString& studentName, int first, int last,
                         const std::function<void(int row, const SurveyRow&)>& onRow,
                         const std::function<void(int percent)>& onGauge) {
    return scanResults(
        dataDir, studentName, first, last,
        [&onRow](int row, const TResultRec& rec) {
            // The lambda itself is never empty, so the test in scanResults() cannot notice a
            // missing onRow; calling an empty function would throw. The row's texts are built only
            // when somebody takes them.
            if (onRow) {
                onRow(row, surveyRow(row, rec));
            }
        },
        onGauge, true);
}

SurveyResult listResultRecords(const QString& dataDir, const QString& studentName, int first,
                               int last,
                               const std::function<void(int row, const TResultRec&)>& onRecord,
                               const std::function<void(int percent)>& onGauge) {
    return scanResults(dataDir, studentName, first, last, onRecord, onGauge, false);
}

QString foundText(int found) {
    return QStringLiteral("Lições encontradas: ") + QString::number(found);
}

} // namespace dacilo
