// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/class_table.h"

#include "data/csv_field.h"
#include "data/errors.h"
#include "data/record_file.h"
#include "data/records.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <deque>

namespace dacilo {

namespace {

// Joins the student records with their results into one row for each student, and writes such rows
// as CSV. readClassTable reads both files whole, gathers the results by student name in a single
// pass, then walks the students in file order and looks each one up. Results whose name matches no
// student are left out. The means cover just the latest results, while the counts cover them all.
const QString Passed = QStringLiteral("Aprovado");

template <class Rec>
std::vector<Rec> readWhole(const QString& dataDir, const char* name, bool required) {
    QFile file(dataFilePath(dataDir, QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        // A results file that cannot be opened counts as no results; for the students file it is
        // an error.
        if (!required) {
            return {};
        }
        throw DaciloError(
            QStringLiteral("%1: %2").arg(QString::fromLatin1(name), file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    std::vector<Rec> records;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A record still being appended is not there yet.
    for (qsizetype at = 0; at + qsizetype(Rec::Size) <= bytes.size(); at += qsizetype(Rec::Size)) {
        records.push_back(Rec::decode(data + at));
    }
    return records;
}

QString pointFigure(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 1) : QString();
}

} // namespace

std::vector<ClassRow> readClassTable(const QString& dataDir) {
    const auto students = readWhole<TStudentRec>(dataDir, StudentsFileName, true);
    const auto results = readWhole<TResultRec>(dataDir, ResultsFileName, false);

    struct Figures {
        QSet<int> passed;
        std::deque<const TResultRec*> recent;
        int count = 0;
        int lastAt = -1;
    };
    QHash<QString, Figures> byName;
    for (std::size_t k = 0; k < results.size(); ++k) {
        const TResultRec& r = results[k];
        Figures& f = byName[r.StudentName];
        ++f.count;
        f.lastAt = int(k);
        if (r.Verdict == Passed) {
            // A set, so a lesson passed twice counts once.
            f.passed.insert(r.Lesson);
        }
        // Points into results, which must stay unchanged until the rows are built.
        f.recent.push_back(&r);
        if (f.recent.size() > std::size_t(ClassTableRecentResults)) {
            f.recent.pop_front();
        }
    }

    std::vector<ClassRow> rows;
    // Starts at 1: the first record of the students file gets no row.
    for (std::size_t k = 1; k < students.size(); ++k) {
        const TStudentRec& s = students[k];
        ClassRow row;
        row.name = s.Name;
        row.level = s.LevelName;
        row.highestLesson = s.MaxLesson;
        // A student without results keeps the row's initial figures, so no mean is divided by
        // zero.
        if (const auto found = byName.constFind(s.Name); found != byName.constEnd()) {
            const Figures& f = *found;
            row.lessonsPassed = int(f.passed.size());
            row.results = f.count;
            double speed = 0, accuracy = 0;
            for (const TResultRec* r : f.recent) {
                speed += r->Speed;
                accuracy += r->Precision;
            }
            row.meanSpeed = speed / double(f.recent.size());
            row.meanAccuracy = accuracy / double(f.recent.size());
            row.lastDate = f.recent.back()->Date;
            row.lastResultAt = f.lastAt;
        }
        rows.push_back(row);
    }
    return rows;
}

QString classFigure(const std::optional<double>& value) {
    // 45.5 becomes "45,5" here; the CSV keeps the point, as the comma separates its fields.
    return pointFigure(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

QByteArray classTableCsv(const std::vector<ClassRow>& rows) {
    QString text = QStringLiteral("Nome,Nível,Lição mais alta,Lições aprovadas,Resultados,"
                                  "Velocidade média,Precisão média,Último resultado\r\n");
    for (const ClassRow& r : rows) {
        const QStringList fields{csvField(r.name),
                                 csvField(r.level),
                                 QString::number(r.highestLesson),
                                 QString::number(r.lessonsPassed),
                                 QString::number(r.results),
                                 pointFigure(r.meanSpeed),
                                 pointFigure(r.meanAccuracy),
                                 csvField(r.lastDate)};
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QString studentCountText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 aluno") : QStringLiteral("%1 alunos").arg(count);
}

} // namespace dacilo
