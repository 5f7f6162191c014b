// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the record decoders and the report reader: any bytes decode without a
// crash, a record's encoded form is stable (decoding and encoding it again gives the same
// bytes), and a report's lines keep at most 255 characters and survive being saved and
// read back.
#include "data/records.h"
#include "progress/report.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

template <class Rec> void checkRecord(const std::uint8_t* data, std::size_t size) {
    if (size < Rec::Size) {
        return;
    }
    std::uint8_t once[Rec::Size];
    std::uint8_t twice[Rec::Size];
    Rec::decode(data).encode(once);
    Rec::decode(once).encode(twice);
    if (std::memcmp(once, twice, Rec::Size) != 0) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dacilo;
    checkRecord<TLessonRec>(data, size);
    checkRecord<TStudentRec>(data, size);
    checkRecord<TLevelRec>(data, size);
    checkRecord<TResultRec>(data, size);
    checkRecord<TRankingRec>(data, size);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = decodeReportFile(bytes);
    for (const QString& line : lines) {
        if (line.size() > ReportLineLimit) {
            __builtin_trap();
        }
    }
    if (decodeReportFile(encodeReportFile(lines)) != lines) {
        __builtin_trap();
    }
    return 0;
}
