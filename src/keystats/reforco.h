// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/records.h"
#include "keystats/weak_keys.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace dacilo {

// "Reforço": seven lines of real words, made of the characters of the lessons the student
// has unlocked, in which his weakest characters and his confusions come up most.

// The word list of Debian's wbrazilian package, one word a line, in UTF-8.
inline constexpr const char* BrazilianWordList = "/usr/share/dict/brazilian";
inline constexpr int ReforcoLineLength = 60;

// The words of a list; a list that cannot be read throws DaciloError with a message that
// names the package.
QStringList readWordList(const QString& path = QString::fromLatin1(BrazilianWordList));

// The characters of lessons 1..maxLesson, the blank apart.
QSet<QChar> unlockedCharacters(const std::vector<TLessonRec>& lessons, int maxLesson);

// The words of the list made only of allowed characters, two letters or more, without
// names (a word that starts with a capital in the list is a name or an abbreviation).
std::vector<QString> usableWords(const QStringList& words, const QSet<QChar>& allowed);

// How much each character counts when words are drawn: its weighted error rate over the
// student's overall rate (1 for a character he has never been asked), held in 1/4..8.
std::map<char16_t, double> characterWeights(const std::map<char16_t, CharTotals>& totals);

struct ReforcoText {
    std::uint32_t seed = 0;
    std::array<QString, 7> lines;
    bool operator==(const ReforcoText&) const = default;
};

// Draws the lines from usable words, each word with the chance
//   (mean weight of its letters)^3 * 3^(confusion pairs it holds, at most two),
// a confusion pair being a character and one struck instead of it (at least twice) both
// in the word. The same words, figures and seed give the same lines.
ReforcoText makeReforco(const std::vector<QString>& usable,
                        const std::map<char16_t, CharTotals>& totals, std::uint32_t seed);

// The share of the given characters among the letters of text over their share among the
// letters of the usable words (each word once): 1 when the text follows the list.
double overRepresentation(const QStringList& text, const QSet<QChar>& chars,
                          const std::vector<QString>& usable);

// A seed for a new exercise, different each time.
std::uint32_t freshSeed();

// The student's exercise from the folder: his unlocked lessons (from the students and
// lessons files), his statistics and the word list. DaciloError when he is not enrolled
// or no word fits his characters yet.
ReforcoText reforcoFor(const QString& dataDir, const QString& student, std::uint32_t seed,
                       const QString& wordList = QString::fromLatin1(BrazilianWordList));

} // namespace dacilo
