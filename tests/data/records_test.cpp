// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record_codec.h"
#include "data/records.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>

using namespace dacilo;

namespace {

// Pins the byte layout of the stored records by comparing what they encode with bytes put together
// by hand. shortString and le16 build the expected side without the record code, so a mistake
// there cannot cancel itself out. encoded fills its buffer with 0x55 beforehand, which makes a
// byte that encode skips differ from the expected zero fill. The later tests change stored bytes
// in place and hold name matching and canonicalize to what the decoded record says.
template <class Rec> QByteArray encoded(const Rec& rec) {
    QByteArray bytes(int(Rec::Size), '\x55');
    rec.encode(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// decode receives a bare pointer without a length, so the caller must pass at least Rec::Size
// bytes.
template <class Rec> Rec decoded(const QByteArray& bytes) {
    return Rec::decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
}

// A short string field as it stands in a file: length, text, zero fill.
QByteArray shortString(const QByteArray& text, int cap) {
    // The field takes cap + 1 bytes: "ABC" with a capacity of 6 becomes 3, A, B, C and three
    // zeros. The text must not be longer than cap, since nothing here cuts it.
    QByteArray field(1, char(text.size()));
    field += text;
    field += QByteArray(cap - int(text.size()), '\0');
    return field;
}

QByteArray le16(int v) {
    QByteArray b(2, '\0');
    // Low byte first: 258 is 0x0102 and is stored as 02 01.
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

    // The literals are split after \xC7 because a hex escape takes in every hex digit that
    // follows, and the next letter, A, is one.
    const QByteArray expected = le16(258) +
                                shortString("JO\xC3O \xC7"
                                            "A",
                                            30) +
                                shortString("ABC", 6) + le16(7) + shortString("12/23/26", 10) +
                                le16(3) +
                                shortString("AVAN\xC7"
                                            "ADO",
                                            15);
    // 2 + 31 + 7 + 2 + 11 + 2 + 16 = 71, with no padding between fields.
    ASSERT_EQ(expected.size(), 71);
    const QByteArray bytes = encoded(rec);
    // Comparing as hex text makes a failure print readable bytes.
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

    // The 16 zero bytes between date and speed belong to the record though no field set above
    // fills them. The speed of -2 is 0xFFFE in two's complement, and the float is stored low byte
    // first, as 00 00 96 42.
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
    // The largest unsigned 16-bit value; read as a signed number it would come back as -1.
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
    // Index 0 is the length and 1 to 2 hold "AB", so index 3 is the first byte of the fill.
    dirty[3] = 'Z';
    EXPECT_EQ(decoded<TRankingRec>(dirty).Name, QStringLiteral("AB"));
    // Trusting a length of 200 would read far beyond this 39-byte record.
    dirty[0] = char(200);
    EXPECT_EQ(decoded<TRankingRec>(dirty).Name.size(), 25);
}

// The removal and the survey look at stored records without decoding them: a name field
// matches exactly when its decoded text would equal the name, and a record put in
// canonical form holds what encoding its decoded form writes, whatever lies in the fill.
TEST(Records, StoredNamesCompareAndCanonicalizeAsTheirDecodedText) {
    struct Case {
        QByteArray field; // length byte, text, fill: 31 bytes for a capacity of 30
        QString name;
        bool matches;
    };
    QByteArray garbage = shortString("ANA", 30);
    // The text ends at index 3, so indexes 10 to 14 lie in the fill. Five bytes replace five,
    // which keeps the field at 31 bytes.
    garbage.replace(10, 5, "xxxxx");
    QByteArray overlong(1, char(200));
    overlong += QByteArray(30, 'B');
    const QString thirtyB(30, QLatin1Char('B'));
    // Case, a trailing space and a mere prefix all count as differences. The name with U+0100 has
    // no form in the code page; if it were turned into '?' before comparing, it would wrongly
    // match the stored "JO?O".
    const std::vector<Case> cases = {
        {shortString("ANA", 30), QStringLiteral("ANA"), true},
        {shortString("ANA", 30), QStringLiteral("ana"), false},
        {shortString("ANA", 30), QStringLiteral("ANA "), false},
        {shortString("ANA", 30), QStringLiteral("AN"), false},
        {shortString("JO\xC3O", 30), QStringLiteral("JOÃO"), true},
        {shortString("JO?O", 30), QStringLiteral("JO\u0100O"), false},
        {shortString("", 30), QString(), true},
        {garbage, QStringLiteral("ANA"), true},
        {overlong, thirtyB, true},
        {overlong, thirtyB + QLatin1Char('B'), false},
    };
    for (const Case& c : cases) {
        QByteArray rec = le16(7) + c.field + shortString("S1", 6) + le16(3) +
                         shortString("1/2/24", 10) + le16(1) + shortString("BASICO", 15);
        ASSERT_EQ(rec.size(), int(TStudentRec::Size));
        // bytes points into rec, so the in-place calls below change rec itself.
        auto* bytes = reinterpret_cast<std::uint8_t*>(rec.data());
        // Decoded before anything is rewritten, so the expected record comes from the untouched
        // bytes.
        const TStudentRec before = decoded<TStudentRec>(rec);
        EXPECT_EQ(ShortStringKey(c.name, 30).matches(bytes + TStudentRec::NameAt, 30), c.matches)
            << c.name.toStdString();
        // The same expected answer is asked of the decoded text, which ties the byte comparison to
        // it.
        EXPECT_EQ(before.Name == c.name, c.matches) << c.name.toStdString();

        TStudentRec::canonicalize(bytes);
        // Id 9 replaces the stored 7. The comparison below also shows that no other byte moved.
        TStudentRec::setEncodedId(bytes, 9);
        TStudentRec expected = before;
        expected.Id = 9;
        EXPECT_EQ(rec, encoded(expected)) << c.name.toStdString();
    }
}

TEST(Records, AResultInCanonicalFormIsWhatItsDecodedFormEncodes) {
    TResultRec r;
    r.StudentName = QStringLiteral("ANA");
    r.Lesson = 12;
    r.Date = QStringLiteral("1/2/24");
    r.Speed = 180;
    r.Precision = 97.25f;
    r.Seconds = 7;
    r.Minutes = 3;
    r.Verdict = QStringLiteral("Aprovado");
    QByteArray rec = encoded(r);
    // The name field covers bytes 0 to 30, and "ANA" ends at byte 3.
    rec[20] = 'z';      // fill after the name
    // Byte 44 = 31 + 2 + 11 is the first of the 16 bytes between date and speed, and here it acts
    // as a length byte.
    rec[44] = char(99); // a spare text longer than its capacity
    // The verdict field starts at byte 70. The eight letters of "Aprovado" fill 71 to 78, which
    // leaves byte 79 as its one byte of fill.
    rec[79] = '!';      // fill after the verdict
    auto* bytes = reinterpret_cast<std::uint8_t*>(rec.data());
    // The lesson is read straight from the stored bytes, and the dirt around it must not matter.
    EXPECT_EQ(TResultRec::encodedLesson(bytes), 12);
    const TResultRec before = decoded<TResultRec>(rec);
    TResultRec::canonicalize(bytes);
    EXPECT_EQ(rec, encoded(before));
    // Cleaning the bytes must not change what they decode to.
    EXPECT_EQ(decoded<TResultRec>(rec), before);
}
