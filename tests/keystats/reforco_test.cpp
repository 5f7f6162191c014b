// SPDX-License-Identifier: GPL-3.0-or-later
// "Reforço" from the real word list: unlocked characters only, real words only, the weak
// characters over-represented by a measured factor, and the same seed the same lines.
#include "cli/run_command.h"
#include "data/errors.h"
#include "keystats/key_stats_file.h"
#include "keystats/reforco.h"
#include "support/data_dir.h"
#include "support/records.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

using namespace dacilo;
using namespace testing_support;

namespace {

// The installation's lessons and the word list, read once.
struct Fixture {
    std::vector<TLessonRec> lessons;
    QStringList words;
    // The same words as a set, so that each word of a generated line can be looked up quickly; the
    // list itself goes to usableWords.
    QSet<QString> wordSet;
    // The temporary folder goes away when the constructor ends. The lessons are held in memory by
    // then, so the tests never need that folder again.
    Fixture() {
        TempDataDir dir;
        lessons = readRecords<TLessonRec>(dir.path(), LessonsFileName);
        words = readWordList();
        for (const QString& w : words) {
            wordSet.insert(w);
        }
    }
};

const Fixture& fixture() {
    // Built on the first call, so the files are read when a test first needs them and not at
    // program start. It is const and shared: a test that needs other data has to make its own
    // copy.
    static const Fixture f;
    return f;
}

// The first lesson whose characters make a few thousand words.
int lessonWithWords() {
    // Lessons are tried in rising order, so the result is the lowest number with at least 2000
    // usable words, not the one with the most.
    for (int n = 1; n <= 100; ++n) {
        if (usableWords(fixture().words, unlockedCharacters(fixture().lessons, n)).size() >= 2000) {
            return n;
        }
    }
    // No lesson qualified. The first test asserts a number above 0 before it uses the result, so
    // -1 ends that test there.
    return -1;
}

// A pupil who strikes l for ç and misses ç a quarter of the time; everything else right.
std::map<char16_t, CharTotals> weakOnCedilla(const QSet<QChar>& allowed) {
    std::map<char16_t, CharTotals> totals;
    // The even background: 2 wrong of 200 asked, 1 % for each allowed character.
    for (QChar c : allowed) {
        CharTotals& t = totals[c.unicode()];
        t.ch = c.unicode();
        t.asked = 200;
        t.wrong = 2;
    }
    // With ç among the allowed characters, its entry already holds 200 asked, so 50 wrong makes 25
    // %. Of these 50, 40 name l as the key struck and 10 name none.
    CharTotals& c = totals[u'ç'];
    c.wrong = 50;
    c.confusions[u'l'] = 40;
    return totals;
}

} // namespace

TEST(Reforco, OnlyUnlockedCharactersAndRealWordsAndTheSameSeedGivesTheSameLines) {
    const int lesson = lessonWithWords();
    ASSERT_GT(lesson, 0);
    const QSet<QChar> allowed = unlockedCharacters(fixture().lessons, lesson);
    const std::vector<QString> usable = usableWords(fixture().words, allowed);
    const auto totals = weakOnCedilla(allowed);
    for (std::uint32_t seed : {1u, 77u, 123456789u}) {
        const ReforcoText r = makeReforco(usable, totals, seed);
        EXPECT_EQ(r.seed, seed);
        for (const QString& line : r.lines) {
            EXPECT_FALSE(line.isEmpty());
            EXPECT_LE(line.size(), ReforcoLineLength);
            // Together with the limit above, this keeps a line at most 15 characters short of
            // full, so a line may end early where the next word would not fit, but not much
            // earlier.
            EXPECT_GE(line.size(), ReforcoLineLength - 15) << line.toStdString();
            // split() keeps empty parts, so a double space or one at either end gives an empty
            // word, which is looked up in the word list like the others.
            for (const QString& w : line.split(QLatin1Char(' '))) {
                EXPECT_TRUE(fixture().wordSet.contains(w)) << w.toStdString();
                for (QChar c : w) {
                    EXPECT_TRUE(allowed.contains(c)) << w.toStdString();
                }
            }
        }
        // A second call with equal arguments has to give equal lines: nothing may carry over from
        // one call to the next.
        EXPECT_EQ(makeReforco(usable, totals, seed).lines, r.lines);
    }
    EXPECT_NE(makeReforco(usable, totals, 1).lines, makeReforco(usable, totals, 2).lines);
}

TEST(Reforco, WeakCharactersAndConfusionsComeUpMoreThanInTheWordList) {
    // Every character of the keyboard lessons unlocked, so that ç and l are both there.
    const QSet<QChar> allowed = unlockedCharacters(fixture().lessons, 1000);
    ASSERT_TRUE(allowed.contains(QChar(u'ç')));
    const std::vector<QString> usable = usableWords(fixture().words, allowed);
    const auto weak = weakOnCedilla(allowed);
    // No figures at all: the baseline. It is drawn with the same seeds from the same words, so the
    // figures are the one difference between the two texts.
    const std::map<char16_t, CharTotals> none;
    QStringList weakText;
    QStringList plainText;
    // Forty texts are pooled on each side, so that the ratios below do not hang on the luck of a
    // single seed.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        for (const QString& l : makeReforco(usable, weak, seed).lines) {
            weakText << l;
        }
        for (const QString& l : makeReforco(usable, none, seed).lines) {
            plainText << l;
        }
    }
    const QSet<QChar> cedilla{QChar(u'ç')};
    const double factor = overRepresentation(weakText, cedilla, usable);
    const double plain = overRepresentation(plainText, cedilla, usable);
    std::cout << "ç against the word list: " << factor << " times for the weak pupil, " << plain
              << " without figures\n";
    EXPECT_GT(factor, 3.0);
    // Without figures ç should come up about as often as in the list, a factor near 1; half to
    // double leaves room for chance.
    EXPECT_GT(plain, 0.5);
    EXPECT_LT(plain, 2.0);
    // The confusion: words holding both ç and l come up far more often than in the list.
    auto both = [](const QStringList& text) {
        int n = 0;
        int all = 0;
        for (const QString& l : text) {
            for (const QString& w : l.split(QLatin1Char(' '))) {
                ++all;
                n += w.contains(QChar(u'ç')) && w.contains(QLatin1Char('l')) ? 1 : 0;
            }
        }
        // The cast comes before the division; between two ints any share below one would be cut to
        // 0.
        return double(n) / all;
    };
    int inList = 0;
    for (const QString& w : usable) {
        inList += w.contains(QChar(u'ç')) && w.contains(QLatin1Char('l')) ? 1 : 0;
    }
    // Share in the text over share in the list. If 2 of 1000 listed words hold both letters, more
    // than 10 of 1000 drawn words must hold them to pass the bound of 5.
    const double pairFactor = both(weakText) / (double(inList) / double(usable.size()));
    std::cout << "words with both ç and l: " << pairFactor << " times their share of the list\n";
    EXPECT_GT(pairFactor, 5.0);
}

TEST(Reforco, FromTheFolderAStudentOfTheFirstLessonsHasNoWordsYet) {
    TempDataDir dir;
    // The folder's own first record is kept at the head of the new student file, because the write
    // below sets out the whole list.
    const TStudentRec livre = readRecords<TStudentRec>(dir.path(), StudentsFileName).at(0);
    writeRecords<TStudentRec>(dir.path(), StudentsFileName,
                              {livre, studentRecord(1, "ANA", "", 1, 0),
                               studentRecord(2, "BETO", "", std::int16_t(lessonWithWords()), 0)});
    // Each refusal is a sentence without its full stop: the stop box adds the one stop.
    const auto refusal = [&](const char* name, const QString& wordList) {
        try {
            // An empty name stands for the default word list, which is reached by leaving the
            // fourth argument out.
            if (wordList.isEmpty()) {
                reforcoFor(dir.path(), QString::fromLatin1(name), 5);
            } else {
                reforcoFor(dir.path(), QString::fromLatin1(name), 5, wordList);
            }
        } catch (const DaciloError& e) {
            return e.message();
        }
        return QStringLiteral("(no refusal)");
    };
    // Three different causes: a student on lesson 1, a name not enrolled, and a word list that
    // does not exist.
    for (const QString& message : {refusal("ANA", {}), refusal("NINGUEM", {}),
                                   refusal("BETO", dir.file(QStringLiteral("x")))}) {
        EXPECT_FALSE(message.endsWith(QLatin1Char('.'))) << message.toStdString();
        // Needed beside the check above: the text for a call that did not throw has no full stop
        // either and would pass it.
        EXPECT_NE(message, QStringLiteral("(no refusal)"));
    }
    const ReforcoText r = reforcoFor(dir.path(), QStringLiteral("BETO"), 5);
    EXPECT_EQ(r, reforcoFor(dir.path(), QStringLiteral("BETO"), 5));
    EXPECT_FALSE(r.lines[6].isEmpty());
}

TEST(Reforco, TheTeacherPrintsItWithTheSeedThatGivesItAgain) {
    TempDataDir dir;
    const TStudentRec livre = readRecords<TStudentRec>(dir.path(), StudentsFileName).at(0);
    writeRecords<TStudentRec>(
        dir.path(), StudentsFileName,
        {livre, studentRecord(1, "BETO", "", std::int16_t(lessonWithWords()), 0)});
    // No seed is given here, so the program chooses one and the test has to read it from the
    // output.
    const Outcome first = run({QStringLiteral("--reforco"), QStringLiteral("BETO")}, dir.path());
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    std::cout << first.out.toStdString();
    const QStringList lines = first.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A heading, the seven lines of the exercise and the closing line with the command; blank
    // lines are dropped by the split.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Reforço de BETO (semente ")));
    // Field -1 is what follows the last space, here the seed that ends the command.
    const QString seed = lines[8].section(QLatin1Char(' '), -1);
    EXPECT_EQ(lines[8], QStringLiteral("O mesmo exercício: dacilo2 --reforco BETO ") + seed);
    const Outcome again =
        run({QStringLiteral("--reforco"), QStringLiteral("BETO"), seed}, dir.path());
    EXPECT_EQ(again.out, first.out);
    // The name in lower case, as a teacher may type it, is the enrolled one.
    EXPECT_EQ(run({QStringLiteral("--reforco"), QStringLiteral("beto"), seed}, dir.path()).out,
              first.out);
    EXPECT_TRUE(
        run({QStringLiteral("--help")}, dir.path()).out.contains(QStringLiteral("--reforco")));

    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    // Code 2 is for a command line that cannot be used, code 1 for a proper one that names nobody
    // enrolled. 4294967296 is 2 to the power 32, one more than a 32-bit seed can hold.
    const Case cases[] = {
        {{QStringLiteral("--reforco")}, 2, "use --reforco NOME"},
        {{QStringLiteral("--reforco"), QStringLiteral("BETO"), QStringLiteral("x1")}, 2, "semente"},
        {{QStringLiteral("--reforco"), QStringLiteral("BETO"), QStringLiteral("4294967296")},
         2,
         "semente"},
        {{QStringLiteral("--reforco"), QStringLiteral("NINGUEM")}, 1, "Não há aluno"},
        {{QStringLiteral("--help"), QStringLiteral("--reforco"), QStringLiteral("BETO")},
         2,
         "use --reforco"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, dir.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // A refusal speaks on the error output alone, so redirected output stays empty.
        EXPECT_TRUE(r.out.isEmpty());
    }
}
