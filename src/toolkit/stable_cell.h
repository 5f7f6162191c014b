// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QWidget>

namespace dacilo {

// A layout cell holding one widget whose contents change often: a label that shows a
// live figure, or a column of such labels. The widget fills the cell, and the cell gives
// the layout the widget's own size hints and size policy, so the layout places it
// exactly where it would place the widget. But where every new text of a label makes
// the whole window lay itself out again (its column, its panel, the panel's parent, up
// to the main window), the cell asks its layout to run again only when the widget's
// size hints really change. The widget keeps no minimum or maximum size of its own and
// no height that depends on its width; the cell's are the layout's.
class StableCell final : public QWidget {
    Q_OBJECT
public:
    // Takes `content` as its only child.
    StableCell(QWidget* content, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Tells the layout to run again when the content's hints or policy are not the ones
    // the layout last read.
    void checkHints();

    QWidget* content_;
    // The hints the layout read last.
    mutable QSize givenHint_;
    mutable QSize givenMinimum_;
};

} // namespace dacilo
