// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace dacilo {
namespace {

// What a screen reader sees of a text view: a read-only text box with its lines joined
// by line feeds, its selection and its cursor at the selection's end.
class TextViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextViewAccessible(TextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface has to be handed out here, or a screen reader would find a plain
        // widget without offsets, selection or cursor.
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return view()->toPlainText();
        }
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && view()->hasSelection()) {
            *startOffset = view()->offsetOf(view()->selectionStart());
            *endOffset = view()->offsetOf(view()->selectionEnd());
        }
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    // The view holds a single selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            view()->clearSelection();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            view()->setSelection(view()->positionOf(startOffset), view()->positionOf(endOffset));
        }
    }

    int cursorPosition() const override { return view()->offsetOf(view()->cursor()); }
    // An empty selection at the position moves the cursor there; unlike a selection set through
    // setSelection(), it is also scrolled into view.
    void setCursorPosition(int position) override {
        const TextView::Position p = view()->positionOf(position);
        view()->setSelection(p, p);
        view()->ensureVisible(p);
    }

    QString text(int startOffset, int endOffset) const override {
        return view()->textBetween(view()->positionOf(startOffset), view()->positionOf(endOffset));
    }
    int characterCount() const override { return view()->characterCount(); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (boundaryType != QAccessible::LineBoundary &&
            boundaryType != QAccessible::ParagraphBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        }
        // A line with the line feed that ends it; the last line has none.
        *startOffset = *endOffset = -1;
        // An offset equal to the character count is accepted: it is where the cursor stands after
        // the last character.
        if (offset < 0 || offset > characterCount() || view()->lines().isEmpty()) {
            return QString();
        }
        // With the lines "ab" and "cd", offset 1 gives "ab" and its line feed with the range 0 to
        // 3, and offset 4 gives "cd" with the range 3 to 5.
        const int line = view()->positionOf(offset).line;
        const bool last = line == view()->lines().size() - 1;
        const TextView::Position from{line, 0};
        const TextView::Position to =
            last ? TextView::Position{line, int(view()->lines()[line].size())}
                 : TextView::Position{line + 1, 0};
        *startOffset = view()->offsetOf(from);
        *endOffset = view()->offsetOf(to);
        return view()->textBetween(from, to);
    }

    QRect characterRect(int offset) const override {
        const QRect r = view()->characterRect(view()->positionOf(offset));
        // Screen readers work in screen coordinates, the view in those of its viewport;
        // offsetAtPoint() converts the other way.
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(local)) {
            return -1;
        }
        return view()->offsetOf(view()->positionAt(local));
    }
    // The end is brought into view first and the start last, so the start wins when the two do not
    // fit together.
    void scrollToSubstring(int startIndex, int endIndex) override {
        view()->ensureVisible(view()->positionOf(endIndex));
        view()->ensureVisible(view()->positionOf(startIndex));
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        // One font and colour over the whole text.
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    // The cast holds because the factory below makes this object for a TextView.
    TextView* view() const { return static_cast<TextView*>(widget()); }
};

// Qt asks a factory about an object by class name, going up through its base classes, so a class
// derived from TextView gets this interface too. Null leaves the object to other factories.
QAccessibleInterface* textViewAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TextView::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new TextViewAccessible(static_cast<TextView*>(object));
    }
    return nullptr;
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A static local is initialised once, so the factory is installed with the first view and not
    // again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(textViewAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    updateScrollBars();
}

void TextView::setLines(const QStringList& lines) {
    // Joining the lines costs time on a long text, so it is done only while an accessibility
    // client is listening. The old text has to be taken before lines_ is replaced.
    const bool reader = QAccessible::isActive();
    const QString before = reader ? toPlainText() : QString();
    lines_ = lines;
    // Set directly and not through setSelection(), so no selection event goes out; the text update
    // below tells a screen reader of the change.
    anchor_ = cursor_ = Position{};
    selecting_ = false;
    // Both caches describe the old lines. The width must be dropped before updateScrollBars(),
    // which measures the content anew for the horizontal range.
    contentWidth_ = -1;
    lineStarts_.clear();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (reader) {
        QAccessibleTextUpdateEvent changed(this, 0, before, toPlainText());
        QAccessible::updateAccessibility(&changed);
    }
}

QString TextView::toPlainText() const {
    return lines_.join(QLatin1Char('\n'));
}

// Brings a position inside the text, so that the methods using it can index lines_ once they know
// it is not empty. With the lines "ab" and "cde", {0, 9} becomes {0, 2} and {5, 0} becomes the end
// of the text, {1, 3}. A line below 0 gives the default position, whatever the column.
TextView::Position TextView::clamped(Position p) const {
    if (lines_.isEmpty()) {
        return Position{};
    }
    if (p.line < 0) {
        return Position{};
    }
    if (p.line >= lines_.size()) {
        const int last = int(lines_.size()) - 1;
        return Position{last, int(lines_[last].size())};
    }
    p.column = std::clamp(p.column, 0, int(lines_[p.line].size()));
    return p;
}

void TextView::setSelection(Position anchor, Position cursor) {
    anchor = clamped(anchor);
    cursor = clamped(cursor);
    // Compared after clamping, so a drag that stays beyond the end of the text causes no repaint
    // and no accessibility event.
    if (anchor == anchor_ && cursor == cursor_) {
        return;
    }
    anchor_ = anchor;
    cursor_ = cursor;
    selectionChanged();
}

void TextView::selectAll() {
    if (lines_.isEmpty()) {
        return;
    }
    // The line after the last one is clamped to the end of the last line.
    setSelection(Position{}, Position{int(lines_.size()), 0});
}

void TextView::clearSelection() {
    // The selection collapses onto the cursor, which stays where it was.
    setSelection(cursor_, cursor_);
}

void TextView::selectionChanged() {
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent changed(this, offsetOf(selectionStart()),
                                              offsetOf(selectionEnd()));
        changed.setCursorPosition(offsetOf(cursor_));
        QAccessible::updateAccessibility(&changed);
    }
}

// The ends may come in either order. Lines are joined by a line feed, and none is added after the
// last one taken.
QString TextView::textBetween(Position from, Position to) const {
    from = clamped(from);
    to = clamped(to);
    if (to < from) {
        std::swap(from, to);
    }
    if (from.line == to.line) {
        return lines_.isEmpty() ? QString()
                                : lines_[from.line].mid(from.column, to.column - from.column);
    }
    // Works out the exact length so that the text is allocated once. For "abc", "de" and "fgh"
    // from {0, 1} to {2, 2} the ends give 2 + 2, the line between 2 and the two line feeds 2: 8
    // characters in all.
    qsizetype size = lines_[from.line].size() - from.column + to.column;
    for (int i = from.line; i < to.line; ++i) {
        size += (i > from.line ? lines_[i].size() : 0) + 1;
    }
    QString text;
    text.reserve(size);
    text.append(QStringView(lines_[from.line]).mid(from.column));
    for (int i = from.line + 1; i <= to.line; ++i) {
        text.append(QLatin1Char('\n'));
        text.append(i < to.line ? QStringView(lines_[i]) : QStringView(lines_[i]).left(to.column));
    }
    return text;
}

QString TextView::selectedText() const {
    return textBetween(selectionStart(), selectionEnd());
}

void TextView::copy() const {
    // Without a selection the clipboard keeps what it holds.
    if (hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

int TextView::characterCount() const {
    if (lines_.isEmpty()) {
        return 0;
    }
    // The offset of the text's end, which counts a line feed between lines but none after the
    // last.
    return offsetOf(Position{int(lines_.size()) - 1, int(lines_.last().size())});
}

// Offsets count characters in the text as toPlainText() joins it. The start of each line is worked
// out on first use and kept until setLines() clears it: "ab", "" and "cd" start at 0, 3 and 4, so
// {2, 1} is at offset 5.
int TextView::offsetOf(Position p) const {
    p = clamped(p);
    if (lineStarts_.empty() && !lines_.isEmpty()) {
        lineStarts_.reserve(std::size_t(lines_.size()));
        int at = 0;
        for (const QString& line : lines_) {
            lineStarts_.push_back(at);
            at += int(line.size()) + 1;
        }
    }
    return lines_.isEmpty() ? 0 : lineStarts_[std::size_t(p.line)] + p.column;
}

TextView::Position TextView::positionOf(int offset) const {
    if (lines_.isEmpty() || offset <= 0) {
        return Position{};
    }
    offsetOf(Position{}); // builds the line starts
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const int line = int(after - lineStarts_.begin()) - 1;
    return clamped(Position{line, offset - lineStarts_[std::size_t(line)]});
}

int TextView::lineHeight() const {
    // Kept at 1 or more because other methods divide by it.
    return std::max(1, fontMetrics().height());
}

int TextView::linesInView() const {
    // A line partly cut off at the bottom does not count: 95 pixels below the margin at 20 a line
    // make 4. At least 1 keeps the page step and the scrolling sums usable in a tiny view.
    return std::max(1, (viewport()->height() - Margin) / lineHeight());
}

int TextView::firstLineInView() const {
    // The vertical bar counts lines, not pixels, so its value is the index of the top line.
    return verticalScrollBar()->value();
}

int TextView::contentWidth() const {
    // A negative width means not measured yet. setLines() and a font change put it back to -1, the
    // two things that can alter it.
    if (contentWidth_ < 0) {
        const QFontMetrics metrics = fontMetrics();
        int widest = 0;
        if (QFontInfo(font()).fixedPitch()) {
            // Every character is as wide as any other: the longest line is the widest,
            // and the only one measured.
            const QString* longest = nullptr;
            for (const QString& line : lines_) {
                if (!longest || line.size() > longest->size()) {
                    longest = &line;
                }
            }
            widest = longest ? metrics.horizontalAdvance(*longest) : 0;
        } else {
            for (const QString& line : lines_) {
                widest = std::max(widest, metrics.horizontalAdvance(line));
            }
        }
        contentWidth_ = widest;
    }
    return contentWidth_;
}

void TextView::updateScrollBars() {
    const int shown = linesInView();
    QScrollBar* v = verticalScrollBar();
    // The furthest position still fills the view: 100 lines with 20 shown scroll up to 80, and a
    // text that fits gives an empty range.
    v->setRange(0, std::max(0, int(lines_.size()) - shown));
    v->setPageStep(shown);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    const int width = viewport()->width();
    // This bar counts pixels, and the content has a margin on both sides.
    h->setRange(0, std::max(0, contentWidth() + 2 * Margin - width));
    h->setPageStep(std::max(1, width));
    h->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2));
}

// The x of the boundary before a column, in viewport coordinates, so it goes negative when
// scrolled off to the left. The advance is measured on the line itself up to the column, without
// copying a part of it.
int TextView::xOf(int line, int column) const {
    const int x = Margin - horizontalScrollBar()->value();
    if (line < 0 || line >= lines_.size() || column <= 0) {
        return x;
    }
    return x + fontMetrics().horizontalAdvance(lines_.at(line), column);
}

TextView::Position TextView::positionAt(const QPoint& point) const {
    if (lines_.isEmpty()) {
        return Position{};
    }
    const int y = point.y() - Margin;
    // Rounds down above the first row too, where plain division would give row 0. At 20 pixels a
    // line, y of -1 and -20 give row -1 and y of -21 gives row -2, which lets a drag above the
    // view reach earlier lines.
    const int row = y >= 0 ? y / lineHeight() : -1 - (-y - 1) / lineHeight();
    const int line = firstLineInView() + row;
    if (line < 0) {
        return Position{};
    }
    if (line >= lines_.size()) {
        return clamped(Position{int(lines_.size()), 0});
    }
    // The nearest boundary between characters: the first whose x is at or past the point,
    // or the one before it when that is nearer.
    int low = 0;
    int high = int(lines_[line].size());
    // A binary search, which measures a few prefixes of a long line instead of each one. With
    // boundaries at 0, 10 and 20, a point at 14 first finds 20; as 10 is nearer, the step back
    // below picks it. At 15 the distances are equal and the right one stays.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (xOf(line, mid) < point.x()) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (low > 0 && point.x() - xOf(line, low - 1) < xOf(line, low) - point.x()) {
        --low;
    }
    return Position{line, low};
}

QRect TextView::characterRect(Position p) const {
    p = clamped(p);
    const int top = Margin + (p.line - firstLineInView()) * lineHeight();
    const int left = xOf(p.line, p.column);
    // At a line's end there is no character to measure, so the rectangle is one blank wide and has
    // a size there too.
    const int right = lines_.isEmpty() || p.column >= lines_[p.line].size()
                          ? left + fontMetrics().horizontalAdvance(QLatin1Char(' '))
                          : xOf(p.line, p.column + 1);
    return QRect(left, top, right - left, lineHeight());
}

void TextView::ensureVisible(Position p) {
    p = clamped(p);
    QScrollBar* v = verticalScrollBar();
    if (p.line < v->value()) {
        v->setValue(p.line);
    } else if (p.line >= v->value() + linesInView()) {
        v->setValue(p.line - linesInView() + 1);
    }
    QScrollBar* h = horizontalScrollBar();
    // Adding the scroll value back gives the x within the content, which can be compared with the
    // scroll range and does not change with scrolling.
    const int x = xOf(p.line, p.column) + h->value();
    if (x - Margin < h->value()) {
        h->setValue(x - Margin);
    } else if (x + Margin > h->value() + viewport()->width()) {
        h->setValue(x + Margin - viewport()->width());
    }
}

void TextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int height = lineHeight();
    const int first = firstLineInView();
    const QRect area = event->rect();
    // Only the rows that the exposed area touches are drawn, so the cost of a paint does not grow
    // with the number of lines. For an empty text `to` is -1 and the loop does not run.
    const int from = first + std::max(0, (area.top() - Margin) / height);
    const int to =
        std::min(int(lines_.size()) - 1, first + std::max(0, (area.bottom() - Margin) / height));
    const Position start = selectionStart();
    const Position end = selectionEnd();
    const QPalette& colours = palette();
    const int x = Margin - horizontalScrollBar()->value();
    // Starts again with each paint, so it tells how many lines the latest one drew.
    linesPainted_ = 0;
    for (int i = from; i <= to; ++i) {
        const QString& line = lines_.at(i);
        const int top = Margin + (i - first) * height;
        painter.setPen(colours.color(QPalette::Text));
        // The whole line is drawn in the normal colour first; a selected part is then covered by
        // the highlight and drawn again on top.
        painter.drawText(x, top + metrics.ascent(), line);
        ++linesPainted_;
        if (!hasSelection() || i < start.line || i > end.line) {
            continue;
        }
        // The selected part in the highlight colours; a selected line end shows as one
        // blank's width after the line.
        const int a = i == start.line ? start.column : 0;
        const int b = i == end.line ? end.column : int(line.size());
        const int left = xOf(i, a);
        int right = xOf(i, b);
        if (i < end.line) {
            right += metrics.horizontalAdvance(QLatin1Char(' '));
        }
        painter.fillRect(QRect(left, top, right - left, height),
                         colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
        painter.drawText(left, top + metrics.ascent(), line.mid(a, b - a));
    }
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The line starts are kept, as they count characters and do not depend on the font.
        contentWidth_ = -1;
        updateScrollBars();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void TextView::scrollContentsBy(int, int) {
    // The distances passed here are in scroll bar units, which are lines for the vertical bar, so
    // they are not a pixel shift. The paint reads the new scroll values itself.
    viewport()->update();
}

bool TextView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Copying and selecting everything belong to the view while it has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes Qt deliver the key to keyPressEvent() instead of firing
            // a window shortcut with the same keys.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        // The arrow and page keys move the view, not the cursor. The bars use the steps set in
        // updateScrollBars() and stop at their ends.
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Left:
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Home:
        // Home goes to the lines' start, Ctrl+Home to the first line too.
        h->triggerAction(QAbstractSlider::SliderToMinimum);
        if (control) {
            v->triggerAction(QAbstractSlider::SliderToMinimum);
        }
        break;
    case Qt::Key_End:
        h->triggerAction(QAbstractSlider::SliderToMaximum);
        if (control) {
            v->triggerAction(QAbstractSlider::SliderToMaximum);
            // Undoes the move to the right made just above: Ctrl+End shows the last line from its
            // start.
            h->triggerAction(QAbstractSlider::SliderToMinimum);
        }
        break;
    default:
        // Tab, Escape and the rest go on to the window.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Position p = positionAt(event->position().toPoint());
    // With Shift the old anchor stays, so the selection stretches from it to the click; otherwise
    // both ends meet at the click and the selection is empty.
    setSelection(event->modifiers() & Qt::ShiftModifier ? anchor_ : p, p);
    selecting_ = true;
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well as the flag, so a move without the left button held does not
    // extend the selection.
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Dragged past an edge, the view scrolls toward the pointer.
    const Position p = positionAt(event->position().toPoint());
    setSelection(anchor_, p);
    ensureVisible(cursor_);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // On platforms with a separate mouse selection, such as X11, the selected text goes there for
    // a middle-button paste. It is done at the release, so a drag does not set it at each move.
    if (hasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || lines_.isEmpty()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer.
    const Position p = positionAt(event->position().toPoint());
    const QString& line = lines_.at(p.line);
    int from = p.column;
    int to = p.column;
    if (to < line.size() && !isWordCharacter(line[to]) && from > 0 &&
        isWordCharacter(line[from - 1])) {
        // Just after a word's end.
        --from;
        to = from;
    }
    // Both ends move outward from the boundary to the edges of the word: in "ab cd", column 4
    // grows to the range 3 to 5. With no word character on either side neither moves, and the
    // selection is empty.
    while (from > 0 && isWordCharacter(line[from - 1])) {
        --from;
    }
    while (to < line.size() && isWordCharacter(line[to])) {
        ++to;
    }
    setSelection(Position{p.line, from}, Position{p.line, to});
    // Moves after the double click are not taken as a drag, so the word stays selected while the
    // button is still down.
    selecting_ = false;
}

QMenu* TextView::createContextMenu() {
    auto* menu = new QMenu(this);
    const auto entry = [](const char* text, QKeySequence::StandardKey key) {
        // The texts are looked up in the context of Qt's own text widgets, so Qt's translations
        // serve for them. A menu shows what follows the tab in its shortcut column; the keys
        // themselves are handled in keyPressEvent().
        return QCoreApplication::translate("QWidgetTextControl", text) + QLatin1Char('\t') +
               QKeySequence(key).toString(QKeySequence::NativeText);
    };
    QAction* copying = menu->addAction(entry("&Copy", QKeySequence::Copy), this, &TextView::copy);
    copying->setObjectName(QStringLiteral("copy"));
    // The entries are enabled by the state at this moment, so the menu is to be made anew each
    // time it is shown.
    copying->setEnabled(hasSelection());
    menu->addSeparator();
    QAction* all =
        menu->addAction(entry("Select All", QKeySequence::SelectAll), this, &TextView::selectAll);
    all->setObjectName(QStringLiteral("selectAll"));
    all->setEnabled(!lines_.isEmpty());
    return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    // popup() returns while the menu is still open, so the menu has to delete itself when it
    // closes; otherwise each one would stay with the view until the view is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace dacilo
