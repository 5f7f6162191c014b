// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <algorithm>
#include <vector>

class QMenu;

namespace dacilo {

// A read-only view of lines of text, for reports of many thousand lines: it keeps the
// list it is given (shared, not copied) and paints only the lines in view, in the
// widget's font, one screen line per line, never wrapped. The student selects text with
// the mouse (a double click takes a word), Ctrl+A selects everything, Ctrl+C or the
// context menu copies; the keys and the wheel scroll. A screen reader reads it as a
// read-only text box whose lines are joined by line feeds.
class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A place in the text: a line and the number of characters before it in that line.
    struct Position {
        int line = 0;
        int column = 0;
        auto operator<=>(const Position&) const = default;
    };

    explicit TextView(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    // The lines joined by line feeds.
    QString toPlainText() const;

    // The selection runs from its anchor, where it was started, to the cursor, where it
    // ends; both are kept within the text.
    void setSelection(Position anchor, Position cursor);
    void selectAll();
    void clearSelection();
    bool hasSelection() const { return anchor_ != cursor_; }
    Position selectionStart() const { return std::min(anchor_, cursor_); }
    Position selectionEnd() const { return std::max(anchor_, cursor_); }
    Position cursor() const { return cursor_; }
    // The selected text, its lines joined by line feeds.
    QString selectedText() const;
    // Puts the selected text on the clipboard; nothing happens without a selection.
    void copy() const;

    // The text between two places, lines joined by line feeds.
    QString textBetween(Position from, Position to) const;
    // The place at a point of the viewport, the nearest one in the text.
    Position positionAt(const QPoint& point) const;
    // Where the character at a place is drawn in the viewport.
    QRect characterRect(Position p) const;
    // Offsets count the characters of toPlainText() before a place.
    int characterCount() const;
    int offsetOf(Position p) const;
    Position positionOf(int offset) const;
    // Scrolls the least needed to show a line (and a column of it).
    void ensureVisible(Position p);

    // The height of one line and the lines the viewport shows at once, whole.
    int lineHeight() const;
    int linesInView() const;
    // The first line shown, and how many lines the last paint drew.
    int firstLineInView() const;
    int linesPaintedLast() const { return linesPainted_; }
    // The blank left between the viewport's edges and the text.
    static constexpr int Margin = 4;

    // The context menu's entries, in Qt's own texts for a text box.
    QMenu* createContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;

private:
    // The width of the widest line, measured when first asked for after a change.
    int contentWidth() const;
    void updateScrollBars();
    Position clamped(Position p) const;
    // The x of the left edge of column in line (viewport coordinates).
    int xOf(int line, int column) const;
    void selectionChanged();

    QStringList lines_;
    Position anchor_;
    Position cursor_;
    bool selecting_ = false;
    int linesPainted_ = 0;
    mutable int contentWidth_ = -1;
    // The offset at which each line starts, built for the first caller that counts in
    // offsets after a change.
    mutable std::vector<int> lineStarts_;
};

} // namespace dacilo
