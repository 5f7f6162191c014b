// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/key_stats_file.h"

#include "data/data_lock.h"
#include "data/errors.h"
#include "data/file_replacement.h"
#include "data/opened_file.h"
#include "data/record_codec.h"
#include "data/record_file.h"
#include "data/records.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstring>

namespace dacilo {

namespace {

// Turns the key figures of typed lessons into fixed-size little-endian records and back, and keeps
// them in one file of the data folder. encodeLessonKeyStats and decodeKeyStats mirror each other
// offset by offset, so a field moved in one must move in the other. Appending encodes one lesson
// and adds it at the end; removing decodes the whole file, encodes again the lessons that stay and
// replaces the file. Both take the folder's lock before they look at the file, while reading takes
// none. The decoder also serves the append as its check that the file is one of these.
constexpr char Magic[16] = "DACILO TECLAS\0\0";
// The kind stands in byte 0 of each lesson and character record, which is how the decoder finds
// its place again after a lesson that is not whole.
constexpr std::uint8_t LessonKind = 1;
constexpr std::uint8_t CharKind = 2;
constexpr std::size_t NameCap = 30;
// From byte 16 a lesson record has 32 bytes left for the name field, so NameCap cannot grow much
// without a larger record.
constexpr std::size_t NameAt = 16;

// Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, std::uint16_t(v));
    put16(p + 2, std::uint16_t(v >> 16));
}
std::uint16_t get16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::uint32_t get32(const std::uint8_t* p) {
    // The upper half is widened before the shift; as a plain int, a half of 0x8000 or more would
    // be shifted into the sign bit.
    return get16(p) | (std::uint32_t(get16(p + 2)) << 16);
}

QString damaged(const QString& why) {
    return QStringLiteral("O arquivo de estatísticas das teclas (%1) %2.")
        .arg(QString::fromLatin1(KeyStatsFileName), why);
}

} // namespace

std::vector<std::uint8_t> keyStatsHeader() {
    std::vector<std::uint8_t> h(KeyStatsRecordSize, 0);
    // The literal's 13 characters, two written zeros and closing zero make exactly 16 bytes, so
    // the copy ends where the version begins.
    std::memcpy(h.data(), Magic, sizeof Magic);
    put16(h.data() + 16, KeyStatsVersion);
    put16(h.data() + 18, KeyStatsRecordSize);
    return h;
}

std::vector<std::uint8_t> encodeLessonKeyStats(const LessonKeyStats& s) {
    // The lesson record holds this count in 16 bits, so the characters are capped to what the
    // field can tell the decoder.
    const std::size_t n = std::min<std::size_t>(s.chars.size(), 65535);
    // Zero-filled, so the bytes that no field uses (18 and 19 of a character record, say) are the
    // same in every file. A lesson of 3 characters takes 4 records, 192 bytes.
    std::vector<std::uint8_t> out((1 + n) * KeyStatsRecordSize, 0);
    std::uint8_t* r = out.data();
    r[0] = LessonKind;
    put16(r + 2, std::uint16_t(n));
    put16(r + 4, std::uint16_t(s.lesson));
    put16(r + 6, s.attempt);
    put32(r + 8, s.seed);
    put16(r + 12, s.year);
    r[14] = s.month;
    r[15] = s.day;
    FieldWriter(r + NameAt).shortString(s.student, NameCap);
    for (std::size_t i = 0; i < n; ++i) {
        const CharStats& c = s.chars[i];
        std::uint8_t* e = out.data() + (1 + i) * KeyStatsRecordSize;
        e[0] = CharKind;
        e[1] = c.steps;
        put16(e + 2, c.ch);
        put16(e + 4, c.asked);
        put16(e + 6, c.wrong);
        put16(e + 8, c.wrongAtFirst);
        put16(e + 10, c.wrongAtSecond);
        put16(e + 12, c.wrongModifier);
        put16(e + 14, c.timed);
        put16(e + 16, c.meanMs);
        for (std::size_t k = 0; k < c.confusions.size(); ++k) {
            // Four pairs of 4 bytes fill bytes 20 to 35 of the 48. A larger KeptConfusions would
            // use up the rest and change what older records mean.
            put16(e + 20 + 4 * k, c.confusions[k].typed);
            put16(e + 22 + 4 * k, c.confusions[k].count);
        }
    }
    return out;
}

std::vector<LessonKeyStats> decodeKeyStats(const std::uint8_t* bytes, std::size_t size) {
    constexpr std::size_t R = KeyStatsRecordSize;
    std::vector<LessonKeyStats> out;
    // This comes before any look at bytes, which may be null when the size is 0.
    if (size < R) {
        return out; // an empty file (or a header cut short) holds no lesson yet
    }
    if (std::memcmp(bytes, Magic, sizeof Magic) != 0) {
        throw DaciloError(damaged(QStringLiteral("não é um arquivo de estatísticas")));
    }
    if (get16(bytes + 16) > KeyStatsVersion || get16(bytes + 18) != R) {
        throw DaciloError(damaged(QStringLiteral("é de uma versão mais nova do programa")));
    }
    // The division leaves out a record cut short at the end: 260 bytes give 5 records, and the
    // last 20 bytes are not read.
    const std::size_t records = size / R;
    std::size_t i = 1;
    while (i < records) {
        const std::uint8_t* r = bytes + i * R;
        if (r[0] != LessonKind) {
            ++i; // out of step: look for the next lesson record
            continue;
        }
        const std::size_t n = get16(r + 2);
        // The lesson's last record is at i + n and must exist. With 5 records and i = 1, a count
        // of 3 ends at record 4 and fits; a count of 4 would need record 5.
        bool whole = i + n < records;
        for (std::size_t k = 1; whole && k <= n; ++k) {
            whole = bytes[(i + k) * R] == CharKind;
        }
        if (!whole) {
            // One step only, not 1 + n: when a lesson was cut short and another appended after it,
            // the next lesson's record lies inside the span this one claims.
            ++i;
            continue;
        }
        LessonKeyStats s;
        // Stored as unsigned 16 bits; the cast back restores a negative number too.
        s.lesson = std::int16_t(get16(r + 4));
        s.attempt = get16(r + 6);
        s.seed = get32(r + 8);
        s.year = get16(r + 12);
        s.month = r[14];
        s.day = r[15];
        s.student = FieldReader(r + NameAt).shortString(NameCap);
        s.chars.reserve(n);
        for (std::size_t k = 1; k <= n; ++k) {
            const std::uint8_t* e = bytes + (i + k) * R;
            CharStats c;
            c.steps = e[1];
            c.ch = get16(e + 2);
            c.asked = get16(e + 4);
            c.wrong = get16(e + 6);
            c.wrongAtFirst = get16(e + 8);
            c.wrongAtSecond = get16(e + 10);
            c.wrongModifier = get16(e + 12);
            c.timed = get16(e + 14);
            c.meanMs = get16(e + 16);
            for (std::size_t j = 0; j < c.confusions.size(); ++j) {
                c.confusions[j] = {get16(e + 20 + 4 * j), get16(e + 22 + 4 * j)};
            }
            s.chars.push_back(c);
        }
        out.push_back(std::move(s));
        i += 1 + n;
    }
    return out;
}

std::vector<LessonKeyStats> readKeyStats(const QString& dataDir) {
    const QString path = dataFilePath(dataDir, QString::fromLatin1(KeyStatsFileName));
    if (!QFileInfo::exists(path)) {
        return {};
    }
    // Opened with a record size of 1, as the bytes are wanted whole; decodeKeyStats does the
    // splitting and the checks.
    RawRecordFile file(path, 1);
    OpenedFile opened(file);
    const std::vector<std::uint8_t> bytes = file.readAllBytes();
    opened.close();
    return decodeKeyStats(bytes.data(), bytes.size());
}

void appendKeyStats(const QString& dataDir, const LessonKeyStats& stats) {
    // Held until the function returns, so that neither the choice between a new file and an old
    // one nor the place to append changes under another holder of the lock.
    const DataFolderLock lock(dataDir);
    const QString path = dataFilePath(dataDir, QString::fromLatin1(KeyStatsFileName));
    std::vector<std::uint8_t> block = encodeLessonKeyStats(stats);
    RawRecordFile file(path, KeyStatsRecordSize);
    if (QFileInfo::exists(path)) {
        OpenedFile opened(file);
        // A header cut short (a first lesson that failed) is written again.
        int at = file.count();
        if (at == 0) {
            const std::vector<std::uint8_t> header = keyStatsHeader();
            // Header and lesson then go out in one write from record 0.
            block.insert(block.begin(), header.begin(), header.end());
        } else {
            std::uint8_t first[KeyStatsRecordSize];
            file.seek(0);
            file.readBytes(first);
            // Called for its exceptions alone: a lone header yields no lesson. It runs before the
            // write, so a refused file is left as it was.
            decodeKeyStats(first, sizeof first); // refuses a foreign file
        }
        // Reading the header moved the position, so it is set back to the end of the counted
        // records.
        file.seek(at);
        file.writeBlock(block.data(), block.size() / KeyStatsRecordSize);
        try {
            file.sync();
        } catch (const DaciloError&) {
            // Told as failed, the lesson must not be there either: doing it again would
            // file it twice.
            try {
                // Back to the count taken before the write, which cuts off exactly this block. A
                // failure here is swallowed so that the caller hears of the sync error, rethrown
                // below.
                file.truncate(std::size_t(at));
            } catch (const DaciloError&) {
            }
            throw;
        }
        opened.close();
        return;
    }
    const std::vector<std::uint8_t> header = keyStatsHeader();
    block.insert(block.begin(), header.begin(), header.end());
    try {
        // Declared inside the try, so that it is destroyed before the handler removes the file.
        OpenedFile created(file, OpenedFile::Create);
        file.writeBlock(block.data(), block.size() / KeyStatsRecordSize);
        file.sync();
        created.close();
    } catch (const DaciloError&) {
        // A folder without the file works as before: leave none behind.
        QFile::remove(path);
        throw;
    }
}

void removeKeyStatsOf(const QString& dataDir, const QString& student) {
    // One lock spans the reading and the replacing; a lesson appended between the two would be
    // lost with the old file.
    const DataFolderLock lock(dataDir);
    const QString path = dataFilePath(dataDir, QString::fromLatin1(KeyStatsFileName));
    if (!QFileInfo::exists(path)) {
        return;
    }
    std::vector<std::uint8_t> bytes;
    {
        RawRecordFile file(path, 1);
        OpenedFile opened(file);
        bytes = file.readAllBytes();
        opened.close();
    }
    QSet<QString> enrolled;
    {
        StudentFile students(dataDir, StudentsFileName);
        OpenedFile opened(students);
        for (const TStudentRec& s : students.readAll()) {
            enrolled.insert(s.Name);
        }
        opened.close();
    }
    const std::vector<LessonKeyStats> all = decodeKeyStats(bytes.data(), bytes.size());
    std::vector<std::uint8_t> kept = keyStatsHeader();
    std::size_t dropped = 0;
    for (const LessonKeyStats& s : all) {
        // The student goes even if the students file still lists him, so this does not depend on
        // which of the two is done first.
        if (s.student == student || !enrolled.contains(s.student)) {
            ++dropped;
            continue;
        }
        const std::vector<std::uint8_t> rec = encodeLessonKeyStats(s);
        kept.insert(kept.end(), rec.begin(), rec.end());
    }
    // A file with nothing to drop stays byte for byte as it is. When it is rewritten, lessons the
    // decoder passed over are gone as well, since only decoded ones are encoded again.
    if (dropped == 0) {
        return;
    }
    replaceRecordFile(path, KeyStatsRecordSize, kept);
}

} // namespace dacilo
