// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace dacilo {

// The packed record layouts of the data files. Text fields hold the text as the
// user sees it; the codecs turn it into Windows-1252 short strings and back.

// The capacities of the text fields, in characters: a longer text is cut to them where it
// is written, and names are cut to them where a window shows what a record will hold.
inline constexpr int StudentNameCapacity = 30; // student and result records
inline constexpr int PasswordCapacity = 6;
inline constexpr int DateCapacity = 10; // every record's date
inline constexpr int LevelNameCapacity = 15;
inline constexpr int SpareCapacity = 15;
inline constexpr int VerdictCapacity = 9;
inline constexpr int RankingNameCapacity = 25;

struct TLessonRec {
    static constexpr std::size_t Size = 429;
    static constexpr std::size_t LineCapacity = 60;
    std::int16_t Number = 0;
    std::array<QString, 7> Lines; // Lines[0] is line 1

    void encode(std::uint8_t* out) const;
    static TLessonRec decode(const std::uint8_t* in);
    bool operator==(const TLessonRec&) const = default;
};

struct TStudentRec {
    static constexpr std::size_t Size = 71;
    std::int16_t Id = 0;
    QString Name;     // StudentNameCapacity
    QString Password; // PasswordCapacity
    std::int16_t MaxLesson = 0;
    QString Created; // DateCapacity
    std::int16_t Level = 0;
    QString LevelName; // LevelNameCapacity

    void encode(std::uint8_t* out) const;
    static TStudentRec decode(const std::uint8_t* in);
    bool operator==(const TStudentRec&) const = default;

    // Work on an encoded record in place, for the passes that copy records without
    // decoding them. Name is the short string at NameAt.
    static constexpr std::size_t NameAt = 2;
    static void setEncodedId(std::uint8_t* rec, std::int16_t id);
    // The bytes encode(decode(rec)) would give.
    static void canonicalize(std::uint8_t* rec);
};

struct TLevelRec {
    static constexpr std::size_t Size = 6;
    std::int16_t Code = 0;
    std::int16_t MinSpeed = 0;
    std::int16_t MinPrecision = 0;

    void encode(std::uint8_t* out) const;
    static TLevelRec decode(const std::uint8_t* in);
    bool operator==(const TLevelRec&) const = default;
};

struct TResultRec {
    static constexpr std::size_t Size = 80;
    QString StudentName; // StudentNameCapacity
    std::int16_t Lesson = 0;
    QString Date;  // DateCapacity
    QString Spare; // SpareCapacity, written empty
    std::int16_t Speed = 0;
    float Precision = 0;
    std::int16_t Seconds = 0;
    std::int16_t Minutes = 0;
    QString Verdict; // VerdictCapacity

    void encode(std::uint8_t* out) const;
    static TResultRec decode(const std::uint8_t* in);
    bool operator==(const TResultRec&) const = default;

    // Work on an encoded record, for scans that look at the name and the lesson before
    // they decode a record whole, and for copies that do not decode it.
    static constexpr std::size_t StudentNameAt = 0;
    static std::int16_t encodedLesson(const std::uint8_t* rec);
    // The bytes encode(decode(rec)) would give.
    static void canonicalize(std::uint8_t* rec);
};

struct TRankingRec {
    static constexpr std::size_t Size = 39;
    QString Name; // RankingNameCapacity
    std::uint16_t Points = 0;
    QString Date; // DateCapacity

    void encode(std::uint8_t* out) const;
    static TRankingRec decode(const std::uint8_t* in);
    bool operator==(const TRankingRec&) const = default;
};

} // namespace dacilo
