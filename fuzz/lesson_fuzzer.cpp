// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the teacher's lesson files: any bytes are read without a crash, the
// lists of problems and warnings stay bounded, a file taken gives 1 to 100 numbered
// lessons of seven typable lines, and the lessons written out again read back the same.
#include "cli/lesson_text.h"
#include "data/cp1252.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dacilo;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LessonText text = readLessonText(bytes);
    require(text.problems.size() <= std::size_t(MaxListedNotes));
    require(text.warnings.size() <= std::size_t(MaxListedNotes));
    require(text.unlistedProblems >= 0 && text.unlistedWarnings >= 0);
    require(text.unlistedProblems == 0 || text.problems.size() == std::size_t(MaxListedNotes));
    if (text.refused()) {
        require(text.lessons.empty());
        return 0;
    }
    require(!text.lessons.empty() && text.lessons.size() <= std::size_t(MaxLessons));
    for (std::size_t k = 0; k < text.lessons.size(); ++k) {
        const TLessonRec& lesson = text.lessons[k];
        require(lesson.Number == std::int16_t(k + 1));
        for (const QString& line : lesson.Lines) {
            require(!line.trimmed().isEmpty());
            require(line.size() <= qsizetype(TLessonRec::LineCapacity));
            for (QChar c : line) {
                require(c.unicode() >= 0x20 && isCp1252(c));
            }
        }
    }
    const LessonText again = readLessonText(writeLessonText(text.lessons));
    require(!again.refused());
    require(again.lessons.size() == text.lessons.size());
    for (std::size_t k = 0; k < text.lessons.size(); ++k) {
        require(again.lessons[k].Number == text.lessons[k].Number);
        require(again.lessons[k].Lines == text.lessons[k].Lines);
    }
    return 0;
}
