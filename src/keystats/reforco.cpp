// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/reforco.h"

#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "keystats/key_stats_file.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <random>

namespace dacilo {

// Builds practice lines out of real words, leaning towards the characters a student gets wrong.
// reforcoFor() gathers the input: the student's highest lesson gives the allowed characters, these
// filter the word list, and his filed lessons give the totals. makeReforco() turns the totals into
// a weight for each word and draws from the seed alone, so the same input repeats the same text.
// An unreadable list, an unknown student or a list with no fitting word ends in a DaciloError.
QStringList readWordList(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw DaciloError(QStringLiteral("A lista de palavras %1 não pôde ser lida; instale o "
                                         "pacote wbrazilian")
                              .arg(path));
    }
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSet<QChar> unlockedCharacters(const std::vector<TLessonRec>& lessons, int maxLesson) {
    QSet<QChar> chars;
    for (const TLessonRec& l : lessons) {
        // Lessons numbered 0 or below never count, so a maxLesson of 0 gives an empty set.
        if (l.Number >= 1 && l.Number <= maxLesson) {
            for (const QString& line : l.Lines) {
                for (QChar c : line) {
                    if (c != QLatin1Char(' ')) {
                        chars.insert(c);
                    }
                }
            }
        }
    }
    return chars;
}

std::vector<QString> usableWords(const QStringList& words, const QSet<QChar>& allowed) {
    std::vector<QString> out;
    for (const QString& raw : words) {
        // Takes off what the split at line feeds leaves behind, such as a carriage return, which
        // would otherwise make every word fail the test of allowed characters.
        const QString w = raw.trimmed();
        // The size test comes first, so at(0) has a character to look at. The upper limit means
        // that each word kept fits an empty line in makeReforco(). A word listed twice is kept
        // twice and so is drawn more often.
        if (w.size() < 2 || w.size() > ReforcoLineLength || w.at(0).isUpper()) {
            continue;
        }
        bool fits = true;
        for (QChar c : w) {
            if (!allowed.contains(c)) {
                fits = false;
                break;
            }
        }
        if (fits) {
            out.push_back(w);
        }
    }
    return out;
}

std::map<char16_t, double> characterWeights(const std::map<char16_t, CharTotals>& totals) {
    double asked = 0;
    double wrong = 0;
    for (const auto& [c, t] : totals) {
        asked += double(t.asked);
        wrong += double(t.wrong);
    }
    const double overall = asked > 0 ? wrong / asked : 0;
    std::map<char16_t, double> weights;
    for (const auto& [c, t] : totals) {
        const double rate = weightedRate(double(t.wrong), double(t.asked), overall);
        // The floor of 0.01 avoids a division by zero for a student without errors, and keeps tiny
        // rates from looking large: 0.004 against 0.002 gives 0.4, not 2. The clamp bounds the
        // rest: 0.30 against 0.02 is 15 and becomes 8.
        weights[c] = std::clamp(rate / std::max(overall, 0.01), 0.25, 8.0);
    }
    return weights;
}

namespace {

// A uniform number in [0, 1) from the engine's bits alone, so that every build draws the
// same numbers from a seed (the standard distributions may differ between libraries).
double uniform(std::mt19937_64& engine) {
    // The shift keeps the upper 53 bits, as many as a double holds exactly, so the largest result
    // is still below 1.
    return double(engine() >> 11) * 0x1.0p-53;
}

} // namespace

ReforcoText makeReforco(const std::vector<QString>& usable,
                        const std::map<char16_t, CharTotals>& totals, std::uint32_t seed) {
    ReforcoText out;
    out.seed = seed;
    // The drawing below needs at least one word; without any, the lines stay empty.
    if (usable.empty()) {
        return out;
    }
    const std::map<char16_t, double> weights = characterWeights(totals);
    std::vector<std::pair<char16_t, char16_t>> pairs;
    for (const auto& [c, t] : totals) {
        for (const auto& [typed, n] : t.confusions) {
            if (n >= 2 && typed != c) {
                // Pairs have a direction: a struck for b and b struck for a are two entries, so a
                // word with both letters counts them as two.
                pairs.emplace_back(c, typed);
            }
        }
    }
    // Running sums, one for each word, so a draw can be found by binary search. Weights 1, 8 and 3
    // give 1, 9 and 12, and a draw from 1 up to but not including 9 picks the second word.
    std::vector<double> cumulative;
    cumulative.reserve(usable.size());
    double sum = 0;
    for (const QString& w : usable) {
        double mean = 0;
        for (QChar c : w) {
            const auto it = weights.find(c.unicode());
            // Added for each place in the word, so a letter that occurs twice counts twice in the
            // mean.
            mean += it == weights.end() ? 1.0 : it->second;
        }
        mean /= double(w.size());
        int held = 0;
        for (const auto& [a, b] : pairs) {
            if (held < 2 && w.contains(QChar(a)) && w.contains(QChar(b))) {
                ++held;
            }
        }
        // Cubing sharpens the difference: a mean of 2 with one pair gives 8 * 3 = 24, against 1
        // for a word of mean 1 without pairs.
        sum += mean * mean * mean * std::pow(3.0, held);
        cumulative.push_back(sum);
    }
    // One engine serves all seven lines, and a word that misses uses up a draw too. Any change to
    // the number or order of draws gives other lines for a seed already noted down.
    std::mt19937_64 engine(seed);
    for (QString& line : out.lines) {
        QString previous;
        // Words that do not fit the line's rest are passed over; a few misses end it.
        for (int misses = 0; misses < 20;) {
            const double at = uniform(engine) * sum;
            const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), at);
            // Should rounding bring the draw up to the full sum, the search ends past the last
            // word; the minimum brings it back to that one.
            const QString& w = usable[std::size_t(std::min<std::ptrdiff_t>(
                it - cumulative.begin(), std::ptrdiff_t(usable.size() - 1)))];
            // Counts the blank before the word: after 50 characters a word of 9 makes 60 and fits,
            // one of 10 makes 61 and does not.
            const qsizetype needed = line.isEmpty() ? w.size() : line.size() + 1 + w.size();
            if (w == previous || needed > ReforcoLineLength) {
                // Misses add up over the whole line and are not reset by a word that fits. This
                // also ends the loop for a list of one word, which could only repeat itself.
                ++misses;
                continue;
            }
            if (!line.isEmpty()) {
                line += QLatin1Char(' ');
            }
            line += w;
            previous = w;
        }
    }
    return out;
}

double overRepresentation(const QStringList& text, const QSet<QChar>& chars,
                          const std::vector<QString>& usable) {
    // Takes a function that feeds it characters, so the text and the word list are counted by the
    // same rule, blanks left out.
    auto share = [&](auto&& each) {
        double hits = 0;
        double letters = 0;
        each([&](QChar c) {
            if (c != QLatin1Char(' ')) {
                ++letters;
                hits += chars.contains(c) ? 1 : 0;
            }
        });
        return letters > 0 ? hits / letters : 0;
    };
    const double inText = share([&](auto&& f) {
        for (const QString& l : text) {
            for (QChar c : l) {
                f(c);
            }
        }
    });
    const double inList = share([&](auto&& f) {
        for (const QString& w : usable) {
            for (QChar c : w) {
                f(c);
            }
        }
    });
    // A share of 0.3 in the text against 0.1 in the list gives 3. Characters the list lacks give 0
    // rather than a division by zero.
    return inList > 0 ? inText / inList : 0;
}

std::uint32_t freshSeed() {
    std::random_device device;
    // Nine digits at most: easy to note down and to type again.
    return device() % 1000000000u;
}

ReforcoText reforcoFor(const QString& dataDir, const QString& student, std::uint32_t seed,
                       const QString& wordList) {
    // Stands for a student not found, so that one enrolled with a highest lesson of 0 passes this
    // test and gets the message about words instead.
    int maxLesson = -1;
    {
        StudentFile students(dataDir, StudentsFileName);
        OpenedFile opened(students);
        for (const TStudentRec& s : students.readAll()) {
            if (s.Name == student) {
                maxLesson = s.MaxLesson;
            }
        }
        opened.close();
    }
    if (maxLesson < 0) {
        throw DaciloError(QStringLiteral("Não há aluno com o nome %1").arg(student));
    }
    std::vector<TLessonRec> lessons;
    {
        LessonFile file(dataDir, LessonsFileName);
        OpenedFile opened(file);
        lessons = file.readAll();
        opened.close();
    }
    const std::vector<QString> usable =
        usableWords(readWordList(wordList), unlockedCharacters(lessons, maxLesson));
    if (usable.empty()) {
        throw DaciloError(QStringLiteral("Ainda não há palavras só com as letras das lições que "
                                         "%1 já alcançou")
                              .arg(student));
    }
    // Without a statistics file the list is empty. When there are no totals each character weighs
    // 1, and all words are equally likely.
    const std::vector<LessonKeyStats> all = readKeyStats(dataDir);
    return makeReforco(usable, sumChars(lessonsOf(all, student)), seed);
}

} // namespace dacilo
