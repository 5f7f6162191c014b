#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dacilo {

// Where replaceRecordFile writes the new content before it takes the live file's place.
QString replacementPath(const QString& livePath);

// Replaces the file at livePath by the given records as a whole: they are written to a
// new file beside it (livePath + ".new"), flushed, and renamed over it, so that the live
// file holds either its old or its new content at every moment. On failure the new file
// is removed again and the live file is left as it was.
void replaceRecordFile(const QString& livePath, std::size_t recordSize,
                       const std::vector<std::uint8_t>& records);

// The same for a file of plain bytes (a saved report, say): an existing file keeps its
// old content unless the new one has been written whole. newPath names the file written
// first (replacementPath(livePath) when empty); it must not exist yet.
void replaceFile(const QString& livePath, const std::uint8_t* bytes, std::size_t size,
                 const QString& newPath = QString());

} // namespace dacilo
