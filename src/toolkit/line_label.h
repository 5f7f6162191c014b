// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QTextLayout>

namespace dacilo {

// A label for a line of plain text that changes often, such as a live figure. It draws
// what a label draws, but lays its text out once for each new text, where a label lays
// it out again at every paint, and leaves its frame alone when a repaint lies inside
// it, as a new text's does. Its size hints, the label's own, come from that same line,
// where a label measures each new text three more times. Captions it cannot draw as one
// line (rich text, several lines, mnemonics, a disabled look) it leaves to the label's
// own drawing and measuring.
class LineLabel : public QLabel {
    Q_OBJECT
public:
    explicit LineLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the label's own drawing puts its text: the contents, less the indent that a
    // framed label keeps on the side it is aligned to; an empty rectangle when the
    // caption is not one plain line.
    QRect lineRect() const;
    void prepareLine() const;
    // The size a label asks for its text, both its hints, when the text is one plain
    // line; an invalid size otherwise.
    QSize lineHint() const;

    // Laid out on demand, by a paint or a question about the hints.
    mutable QTextLayout line_;
    mutable QString lineText_;
    mutable QFont lineFont_;
    mutable bool prepared_ = false;
    // The height of the laid-out line, as the label's drawing counts it.
    mutable qreal lineHeight_ = 0;
};

} // namespace dacilo
