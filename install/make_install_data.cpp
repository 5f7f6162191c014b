// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the installation's data files from the readable sources in this folder:
//   make_install_data <source folder> <output folder>
// lessons.txt -> dac001.dbx, levels.txt -> dac003.dbx, the practice account ->
// dac002.dbx, an empty dac004.dbx, six empty ranking places -> dac009.dbx, and
// AJUDA.hlp copied as it is.
#include "data/cp1252.h"
#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace dacilo;

namespace {

// Builds the data files by reading each text source whole, parsing it into records that are
// checked as they are made, and writing them out in order. The parsers return a complete list or
// throw through fail, which never returns, so the code after a failed check can rely on the
// condition. main catches the exception, prints its message and exits with 1; files written before
// the failure stay in the output folder.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read %1").arg(path));
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    return lines;
}

// A lesson is a header line "# ..." followed by exactly seven text lines.
std::vector<TLessonRec> parseLessons(const QStringList& lines) {
    std::vector<TLessonRec> lessons;
    // Zero-based index of the line being looked at; the messages add 1 to give the line number an
    // editor shows.
    int i = 0;
    const int n = int(lines.size());
    while (i < n) {
        if (lines[i].trimmed().isEmpty()) {
            ++i;
            continue;
        }
        if (!lines[i].startsWith(QLatin1Char('#'))) {
            fail(QStringLiteral("lessons.txt line %1: a lesson must start with a '#' header")
                     .arg(i + 1));
        }
        TLessonRec rec;
        // The number comes from the lesson's place in the file; the header's own text is never
        // read, so moving a lesson renumbers it.
        rec.Number = static_cast<std::int16_t>(lessons.size() + 1);
        for (int k = 0; k < 7; ++k) {
            const int at = i + 1 + k;
            // The bound is tested first because it guards both reads of lines[at]. A line starting
            // with '#' counts as the next header, so a lesson's text can't begin with that
            // character.
            if (at >= n || lines[at].startsWith(QLatin1Char('#')) || lines[at].isEmpty()) {
                fail(QStringLiteral("lessons.txt line %1: lesson %2 needs seven lines")
                         .arg(at + 1)
                         .arg(rec.Number));
            }
            const QString& text = lines[at];
            if (text.size() > qsizetype(TLessonRec::LineCapacity)) {
                fail(QStringLiteral("lessons.txt line %1: more than 60 characters").arg(at + 1));
            }
            if (!isCp1252(text)) {
                fail(QStringLiteral("lessons.txt line %1: a character outside Windows-1252")
                         .arg(at + 1));
            }
            rec.Lines[std::size_t(k)] = text;
        }
        lessons.push_back(rec);
        // Steps over the header and its seven lines: a header at index 0 puts the next search at
        // index 8.
        i += 8;
    }
    if (lessons.empty()) {
        fail(QStringLiteral("lessons.txt holds no lesson"));
    }
    return lessons;
}

std::vector<TLevelRec> parseLevels(const QStringList& lines) {
    std::vector<TLevelRec> levels;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // These stay false unless the line has exactly three fields, so the one check below
        // catches a wrong field count, a non-number and a value too large for 16 bits.
        bool ok1 = false, ok2 = false, ok3 = false;
        TLevelRec rec;
        if (f.size() == 3) {
            rec.Code = static_cast<std::int16_t>(f[0].toShort(&ok1));
            rec.MinSpeed = static_cast<std::int16_t>(f[1].toShort(&ok2));
            rec.MinPrecision = static_cast<std::int16_t>(f[2].toShort(&ok3));
        }
        // Codes must run from 0 in file order: the third level line has to start with 2.
        if (!ok1 || !ok2 || !ok3 || rec.Code != std::int16_t(levels.size())) {
            fail(QStringLiteral("levels.txt: bad line '%1'").arg(line));
        }
        levels.push_back(rec);
    }
    if (levels.size() != 5) {
        fail(QStringLiteral("levels.txt must hold exactly five levels"));
    }
    return levels;
}

template <class Rec>
void writeAll(const QString& dir, const char* name, const std::vector<Rec>& recs) {
    RecordFile<Rec> file(dir, QString::fromLatin1(name));
    OpenedFile opened(file, OpenedFile::Create);
    // An empty list writes no record, which is how the results file starts out.
    for (const Rec& rec : recs) {
        file.write(rec);
    }
    opened.close();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_install_data <source folder> <output folder>\n");
        return 2;
    }
    const QString source = QFile::decodeName(argv[1]);
    const QString out = QFile::decodeName(argv[2]);
    try {
        if (!QDir().mkpath(out)) {
            fail(QStringLiteral("cannot create %1").arg(out));
        }
        // The source is parsed before writeAll runs, so a bad lessons.txt stops the program before
        // this output is opened.
        writeAll(out, LessonsFileName,
                 parseLessons(readLines(source + QStringLiteral("/lessons.txt"))));
        writeAll(out, LevelsFileName,
                 parseLevels(readLines(source + QStringLiteral("/levels.txt"))));

        TStudentRec practice;
        practice.Id = 0;
        practice.Name = QStringLiteral("LIVRE");
        practice.Password = QString();
        practice.MaxLesson = 1;
        practice.Created = QString();
        // Matches the code parseLevels requires of the first level.
        practice.Level = 0;
        practice.LevelName = QStringLiteral("INICIANTE");
        writeAll(out, StudentsFileName, std::vector<TStudentRec>{practice});

        writeAll(out, ResultsFileName, std::vector<TResultRec>{});
        writeAll(out, RankingFileName, std::vector<TRankingRec>(6));

        const QString help = out + QStringLiteral("/AJUDA.hlp");
        // QFile::copy refuses to overwrite, so a help file from an earlier run has to go first.
        // The result is ignored because on a first run there is nothing to remove.
        QFile::remove(help);
        if (!QFile::copy(source + QStringLiteral("/AJUDA.hlp"), help)) {
            fail(QStringLiteral("cannot copy AJUDA.hlp"));
        }
        // The copy takes over the source's permissions; setting them here makes the result the
        // same whatever the source folder had.
        QFile::setPermissions(help, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_install_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
