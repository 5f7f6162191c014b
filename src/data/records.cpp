#include "data/records.h"

#include "data/record_codec.h"

#include <cassert>

namespace dacilo {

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
    w.shortString(Name, 30);
    w.shortString(Password, 6);
    w.i16(MaxLesson);
    w.shortString(Created, 10);
    w.i16(Level);
    w.shortString(LevelName, 15);
    assert(w.written(out) == Size);
}

TStudentRec TStudentRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TStudentRec rec;
    rec.Id = r.i16();
    rec.Name = r.shortString(30);
    rec.Password = r.shortString(6);
    rec.MaxLesson = r.i16();
    rec.Created = r.shortString(10);
    rec.Level = r.i16();
    rec.LevelName = r.shortString(15);
    return rec;
}

void TStudentRec::setEncodedId(std::uint8_t* rec, std::int16_t id) {
    FieldWriter(rec).i16(id);
}

void TStudentRec::canonicalize(std::uint8_t* rec) {
    canonicalShortString(rec + NameAt, 30);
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
    w.shortString(StudentName, 30);
    w.i16(Lesson);
    w.shortString(Date, 10);
    w.shortString(Spare, 15);
    w.i16(Speed);
    w.real32(Precision);
    w.i16(Seconds);
    w.i16(Minutes);
    w.shortString(Verdict, 9);
    assert(w.written(out) == Size);
}

TResultRec TResultRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TResultRec rec;
    rec.StudentName = r.shortString(30);
    rec.Lesson = r.i16();
    rec.Date = r.shortString(10);
    rec.Spare = r.shortString(15);
    rec.Speed = r.i16();
    rec.Precision = r.real32();
    rec.Seconds = r.i16();
    rec.Minutes = r.i16();
    rec.Verdict = r.shortString(9);
    return rec;
}

std::int16_t TResultRec::encodedLesson(const std::uint8_t* rec) {
    return FieldReader(rec + 31).i16();
}

void TResultRec::canonicalize(std::uint8_t* rec) {
    canonicalShortString(rec + StudentNameAt, 30);
    canonicalShortString(rec + 33, 10);
    canonicalShortString(rec + 44, 15);
    canonicalShortString(rec + 70, 9);
}

void TRankingRec::encode(std::uint8_t* out) const {
    FieldWriter w(out);
    w.shortString(Name, 25);
    w.u16(Points);
    w.shortString(Date, 10);
    assert(w.written(out) == Size);
}

TRankingRec TRankingRec::decode(const std::uint8_t* in) {
    FieldReader r(in);
    TRankingRec rec;
    rec.Name = r.shortString(25);
    rec.Points = r.u16();
    rec.Date = r.shortString(10);
    return rec;
}

} // namespace dacilo
