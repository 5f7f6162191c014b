// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/records.h"

#include "data/record_codec.h"

#include <cassert>

namespace dacilo {

// Turns each record type into its fixed-size byte image and back by naming the fields in file
// order. The bytes carry no tags, so encode and decode of a type must list the same fields with
// the same capacities; a change in one alone shifts the fields after it. The in-place helpers rely
// on byte offsets that follow from that order and must change along with it.
void TLessonRec::encode(std::uint8_t* out) const {
    FieldWriter w(out);
    w.i16(Number);
    for (const QString& line : Lines) {
        w.shortString(line, LineCapacity);
    }
    assert(w.written(out) == Size);
}

TLessonRec TLessonRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TLessonRec rec;
    rec.Number = r.i16();
    for (QString& line : rec.Lines) {
        line = r.shortString(LineCapacity);
    }
    return rec;
}

void TStudentRec::encode(std::uint8_t* out) const {
    FieldWriter w(out);
    w.i16(Id);
    w.shortString(Name, StudentNameCapacity);
    w.shortString(Password, PasswordCapacity);
    w.i16(MaxLesson);
    w.shortString(Created, DateCapacity);
    w.i16(Level);
    w.shortString(LevelName, LevelNameCapacity);
    assert(w.written(out) == Size);
}

TStudentRec TStudentRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TStudentRec rec;
    rec.Id = r.i16();
    rec.Name = r.shortString(StudentNameCapacity);
    rec.Password = r.shortString(PasswordCapacity);
    rec.MaxLesson = r.i16();
    rec.Created = r.shortString(DateCapacity);
    rec.Level = r.i16();
    rec.LevelName = r.shortString(LevelNameCapacity);
    return rec;
}

void TStudentRec::setEncodedId(std::uint8_t* rec, std::int16_t id) {
    // The id is the first field, so only bytes 0 and 1 change.
    FieldWriter(rec).i16(id);
}

void TStudentRec::canonicalize(std::uint8_t* rec) {
    canonicalShortString(rec + NameAt, 30);
    // Each offset is the sum of the widths before it: Password at 2 + 31 = 33, Created at 33 + 7 +
    // 2 = 42, LevelName at 42 + 11 + 2 = 55. The integers between them have a single encoding and
    // need no work.
    canonicalShortString(rec + 33, 6);
    canonicalShortString(rec + 42, 10);
    canonicalShortString(rec + 55, 15);
}

void TLevelRec::encode(std::uint8_t* out) const {
    FieldWriter w(out);
    w.i16(Code);
    w.i16(MinSpeed);
    w.i16(MinPrecision);
    assert(w.written(out) == Size);
}

TLevelRec TLevelRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TLevelRec rec;
    rec.Code = r.i16();
    rec.MinSpeed = r.i16();
    rec.MinPrecision = r.i16();
    return rec;
}

void TResultRec::encode(std::uint8_t* out) const {
    FieldWriter w(out);
    w.shortString(StudentName, StudentNameCapacity);
    w.i16(Lesson);
    w.shortString(Date, DateCapacity);
    // Takes its 16 bytes even when empty, which keeps Speed at offset 60.
    w.shortString(Spare, SpareCapacity);
    w.i16(Speed);
    w.real32(Precision);
    w.i16(Seconds);
    w.i16(Minutes);
    w.shortString(Verdict, VerdictCapacity);
    assert(w.written(out) == Size);
}

TResultRec TResultRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TResultRec rec;
    rec.StudentName = r.shortString(StudentNameCapacity);
    rec.Lesson = r.i16();
    rec.Date = r.shortString(DateCapacity);
    rec.Spare = r.shortString(SpareCapacity);
    rec.Speed = r.i16();
    rec.Precision = r.real32();
    rec.Seconds = r.i16();
    rec.Minutes = r.i16();
    rec.Verdict = r.shortString(VerdictCapacity);
    return rec;
}

std::int16_t TResultRec::encodedLesson(const std::uint8_t* rec) {
    // The name before it fills 1 + 30 bytes whatever its length, so the lesson can be read without
    // decoding the name.
    return FieldReader(rec + 31).i16();
}

void TResultRec::canonicalize(std::uint8_t* rec) {
    canonicalShortString(rec + StudentNameAt, 30);
    canonicalShortString(rec + 33, 10);
    canonicalShortString(rec + 44, 15);
    // Verdict follows Spare (44 + 16 = 60), Speed, the four bytes of Precision, Seconds and
    // Minutes: 60 + 2 + 4 + 2 + 2 = 70.
    canonicalShortString(rec + 70, 9);
}

void TRankingRec::encode(std::uint8_t* out) const {
    FieldWriter w(out);
    w.shortString(Name, RankingNameCapacity);
    // Points is unsigned and goes through u16 both ways, so values up to 65535 survive.
    w.u16(Points);
    w.shortString(Date, DateCapacity);
    assert(w.written(out) == Size);
}

TRankingRec TRankingRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TRankingRec rec;
    rec.Name = r.shortString(RankingNameCapacity);
    rec.Points = r.u16();
    rec.Date = r.shortString(DateCapacity);
    return rec;
}

} // namespace dacilo
