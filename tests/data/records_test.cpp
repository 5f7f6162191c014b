#include "data/records.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace dacilo;

namespace {

template <class Rec> QByteArray encoded(const Rec& rec) {
    QByteArray bytes(int(Rec::Size), '\x55');
    rec.encode(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

template <class Rec> Rec decoded(const QByteArray& bytes) {
    return Rec::decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
}

// A short string field as it stands in a file: length, text, zero fill.
QByteArray shortString(const QByteArray& text, int cap) {
    QByteArray field(1, char(text.size()));
    field += text;
    field += QByteArray(cap - int(text.size()), '\0');
    return field;
}

QByteArray le16(int v) {
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

} // namespace

TEST(Records, StudentMatchesHandWrittenBytes) {
    TStudentRec rec;
    rec.Id = 258;
    rec.Name = QStringLiteral("JOÃO ÇA");
    rec.Password = QStringLiteral("ABC");
    rec.MaxLesson = 7;
    rec.Created = QStringLiteral("12/23/26");
    rec.Level = 3;
    rec.LevelName = QStringLiteral("AVANÇADO");

    const QByteArray expected = le16(258) +
                                shortString("JO\xC3O \xC7"
                                            "A",
                                            30) +
                                shortString("ABC", 6) + le16(7) + shortString("12/23/26", 10) +
                                le16(3) +
                                shortString("AVAN\xC7"
                                            "ADO",
                                            15);
    ASSERT_EQ(expected.size(), 71);
    const QByteArray bytes = encoded(rec);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    // Level sits at the odd offset 53.
    EXPECT_EQ(quint8(bytes[53]), 3);
    EXPECT_EQ(decoded<TStudentRec>(bytes), rec);
}

TEST(Records, ResultMatchesHandWrittenBytes) {
    TResultRec rec;
    rec.StudentName = QStringLiteral("MARIA");
    rec.Lesson = 5;
    rec.Date = QStringLiteral("23/12/2026");
    rec.Speed = -2;
    rec.Precision = 75.0f; // 0x42960000
    rec.Seconds = 59;
    rec.Minutes = 300;
    rec.Verdict = QStringLiteral("Reprovado");

    const QByteArray expected = shortString("MARIA", 30) + le16(5) + shortString("23/12/2026", 10) +
                                QByteArray(16, '\0') + le16(0xFFFE) +
                                QByteArray::fromHex("00009642") + le16(59) + le16(300) +
                                shortString("Reprovado", 9);
    ASSERT_EQ(expected.size(), 80);
    const QByteArray bytes = encoded(rec);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    // Speed at the odd offset 31 + 2 + 11 + 16 = 60, Precision at 62, Lesson at 31.
    EXPECT_EQ(bytes.mid(31, 2), le16(5));
    EXPECT_EQ(decoded<TResultRec>(bytes), rec);
}

TEST(Records, LessonLevelAndRankingLayouts) {
    TLessonRec lesson;
    lesson.Number = 12;
    lesson.Lines[0] = QStringLiteral("asdf");
    lesson.Lines[6] = QString(60, QLatin1Char('x'));
    QByteArray expected = le16(12) + shortString("asdf", 60);
    for (int i = 0; i < 5; ++i) {
        expected += shortString("", 60);
    }
    expected += shortString(QByteArray(60, 'x'), 60);
    ASSERT_EQ(expected.size(), 429);
    EXPECT_EQ(encoded(lesson), expected);
    EXPECT_EQ(decoded<TLessonRec>(expected), lesson);

    TLevelRec level{4, 250, 95};
    EXPECT_EQ(encoded(level), le16(4) + le16(250) + le16(95));
    EXPECT_EQ(decoded<TLevelRec>(encoded(level)), level);

    TRankingRec ranking;
    ranking.Name = QStringLiteral("ANA");
    ranking.Points = 65535;
    ranking.Date = QStringLiteral("1/2/27");
    const QByteArray rankingBytes =
        shortString("ANA", 25) + le16(0xFFFF) + shortString("1/2/27", 10);
    ASSERT_EQ(rankingBytes.size(), 39);
    EXPECT_EQ(encoded(ranking), rankingBytes);
    EXPECT_EQ(decoded<TRankingRec>(rankingBytes).Points, 65535);
}

TEST(Records, LongerTextKeepsItsFirstCharactersAndReadersIgnoreTheFill) {
    TRankingRec ranking;
    ranking.Name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); // 30 characters
    const QByteArray bytes = encoded(ranking);
    EXPECT_EQ(quint8(bytes[0]), 25);
    EXPECT_EQ(decoded<TRankingRec>(bytes).Name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));

    // Garbage after the length byte's text is not part of the text; a length above the
    // capacity is held at the capacity.
    QByteArray dirty = shortString("AB", 25) + le16(1) + shortString("", 10);
    dirty[3] = 'Z';
    EXPECT_EQ(decoded<TRankingRec>(dirty).Name, QStringLiteral("AB"));
    dirty[0] = char(200);
    EXPECT_EQ(decoded<TRankingRec>(dirty).Name.size(), 25);
}
