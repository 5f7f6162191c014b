// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/text_layout.h"

#include <algorithm>

namespace dacilo {

TextLayout::TextLayout(int pageWidth, int pageHeight)
    : pageWidth_(std::max(pageWidth, 1)), pageHeight_(std::max(pageHeight, 1)) {}

namespace {

// The most leading characters of text that fit in width; at least one, so that a
// character wider than the page still moves the line on.
qsizetype fittingCount(const QString& text, int width, const TextLayout::WidthOf& widthOf) {
    if (widthOf(text) <= width) {
        return text.size();
    }
    qsizetype fits = 1;            // taken even when it does not fit
    qsizetype fails = text.size(); // known not to fit
    while (fails - fits > 1) {
        const qsizetype mid = fits + (fails - fits) / 2;
        if (widthOf(text.left(mid)) <= width) {
            fits = mid;
        } else {
            fails = mid;
        }
    }
    // Never split a surrogate pair.
    if (fits < text.size() && text.at(fits - 1).isHighSurrogate()) {
        fits = fits > 1 ? fits - 1 : fits + 1;
    }
    return fits;
}

} // namespace

TextLayout::Piece TextLayout::next(QString text) {
    if (pageBreakDue_) {
        ++page_;
        y_ = 0;
        pageBreakDue_ = false;
    }
    return Piece{page_, y_, std::move(text)};
}

void TextLayout::advance(int by, int limit) {
    y_ += by;
    if (y_ > limit) {
        pageBreakDue_ = true;
    }
}

std::vector<TextLayout::Piece> TextLayout::place(const QString& text, int charHeight,
                                                 const WidthOf& widthOf) {
    std::vector<Piece> pieces;
    if (text.isEmpty()) {
        pieces.push_back(next(QString()));
        advance(charHeight, pageHeight_);
        return pieces;
    }
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype n = fittingCount(rest, pageWidth_, widthOf);
        pieces.push_back(next(rest.left(n)));
        rest.remove(0, n);
        const int lineAdvance = charHeight + 2;
        advance(lineAdvance, pageHeight_ - 2 * lineAdvance);
    }
    return pieces;
}

} // namespace dacilo
