#include "progress/survey_listing.h"

#include "data/opened_file.h"
#include "data/record_file.h"

#include <cmath>

namespace dacilo {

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

QString padInt(long long value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

namespace {

QString twoDigits(long long n) {
    return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

} // namespace

QString durationText(long long minutes, long long seconds) {
    return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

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
    return int((long long)passed * 100 / ((long long)passed + failed));
}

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

std::optional<int> gaugeStep(int i, int last) {
    if (last <= 0) {
        return std::nullopt;
    }
    return int((long long)i * 100 / last);
}

SurveyListing::SurveyListing(QString studentName, int first, int last)
    : name_(std::move(studentName)), first_(first), last_(last) {}

bool SurveyListing::matches(const TResultRec& rec) const {
    return rec.Lesson >= first_ && rec.Lesson <= last_ && rec.StudentName == name_;
}

SurveyRow SurveyListing::add(const TResultRec& rec) {
    ++found_;
    totalSeconds_ += float(int(rec.Minutes) * 60 + int(rec.Seconds));
    speedSum_ += float(rec.Speed);
    precisionSum_ += rec.Precision;
    if (rec.Verdict == QLatin1String("Aprovado")) {
        ++passed_;
    } else {
        ++failed_;
    }
    return {QString::number(found_),
            padInt(rec.Speed, 6),
            fixed2(rec.Precision, 5),
            durationText(rec.Minutes, rec.Seconds),
            rec.Date,
            QString::number(rec.Lesson),
            rec.Verdict + QLatin1Char(' ')};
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

SurveyResult listResults(const QString& dataDir, const QString& studentName, int first, int last,
                         const std::function<void(int row, const SurveyRow&)>& onRow,
                         const std::function<void(int percent)>& onGauge) {
    ResultFile results(dataDir, QString::fromLatin1(ResultsFileName));
    OpenedFile opened(results);
    const int lastRecord = results.count() - 1;
    SurveyListing listing(studentName, first, last);
    for (int i = 0; i <= lastRecord; ++i) {
        const TResultRec rec = results.readAt(i);
        if (listing.matches(rec)) {
            const SurveyRow row = listing.add(rec);
            if (onRow) {
                onRow(listing.found(), row);
            }
        }
        if (const auto step = gaugeStep(i, lastRecord); step && onGauge) {
            onGauge(*step);
        }
    }
    opened.close();
    return {listing.found(), listing.averageRow()};
}

QString foundText(int found) {
    return QStringLiteral("Lições encontradas: ") + QString::number(found);
}

} // namespace dacilo
