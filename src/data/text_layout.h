// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace dacilo {

// Where the lines of a print job go on the pages, apart from any printer. All measures
// are printer pixels of the printable area; the job starts at its top-left corner.
//
// Each line is drawn from the left edge at the current height. A line wider than the page
// is drawn as the most characters that fit, and the rest goes on the following line(s)
// the same way. After each drawn line the position moves down by its advance: the text
// height plus 2 pixels, or for an empty line the character height alone. When the new
// position lies lower than the page height less twice that advance (for an empty line:
// lower than the page height), the next line starts a new page. A page is only begun
// when a line is drawn on it, so a job never ends with a blank sheet.
class TextLayout {
public:
    struct Piece {
        int page; // from 1
        int y;    // top of the text
        QString text;
    };
    using WidthOf = std::function<int(const QString&)>;

    TextLayout(int pageWidth, int pageHeight);

    // Places one line of text whose font has the given character height and widths.
    // An empty line gives one empty piece.
    std::vector<Piece> place(const QString& text, int charHeight, const WidthOf& widthOf);

    int pages() const { return page_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

private:
    Piece next(QString text);
    void advance(int by, int limit);

    int pageWidth_;
    int pageHeight_;
    int page_ = 1;
    int y_ = 0;
    bool pageBreakDue_ = false;
};

} // namespace dacilo
