// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_view.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using Position = TextView::Position;

namespace {

// Drives a read-only view of many text lines with mouse, key and wheel events, its scroll bars,
// its context menu and its accessibility interface, and checks the outcome through getters, the
// clipboard and a picture of the viewport. ShownView sets the font, size and scroll bars before
// showing the view, and turns a text place into a point for the mouse. A Position is a line and a
// column, both from 0, whereas the accessibility interface counts offsets in the lines joined by
// line feeds.
QFont reportFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setBold(true);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << QStringLiteral("%1 linha do relatório %2")
                     .arg(i, 6)
                     .arg(QString(i % 40, QLatin1Char('*')));
    }
    return lines;
}

// A view of the given lines in a window of its own, shown.
struct ShownView {
    explicit ShownView(const QStringList& lines, QSize size = QSize(320, 200)) {
        view.setFont(reportFont());
        // With both bars always on, the size of the viewport does not depend on the text.
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setLines(lines);
        view.resize(size);
        view.show();
        // Not ASSERT_TRUE, because GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The point of the boundary before a place, halfway down its line.
    QPoint at(Position p) const {
        // The left edge of a character is the boundary before it, so column 5 gives the point
        // between the fifth and the sixth character.
        const QRect r = view.characterRect(p);
        return QPoint(r.left(), r.top() + r.height() / 2);
    }
    void mouse(QEvent::Type type, Position p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF local = at(p);
        // Qt reports the buttons held after the event, so a release of the only button leaves
        // none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        // The event goes to the viewport, where a scroll area receives the mouse, and sendEvent
        // returns only once it is handled.
        QMouseEvent e(type, local, view.viewport()->mapToGlobal(local), Qt::LeftButton, held,
                      modifiers);
        QApplication::sendEvent(view.viewport(), &e);
    }
    // With both places equal this is a plain click, which the shift-click case uses to set its
    // starting point.
    void drag(Position from, Position to) {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    TextView view;
};

} // namespace

TEST(TextView, PaintsOnlyTheLinesInViewAsQPainterDrawsThem) {
    const QStringList lines = numberedLines(32768);
    ShownView s(lines);
    TextView& v = s.view;
    v.verticalScrollBar()->setValue(20000);
    v.horizontalScrollBar()->setValue(15);
    const QImage shot = v.viewport()->grab().toImage();
    // Read after the grab, since that is what paints the lines.
    const int shown = v.linesPaintedLast();
    EXPECT_GT(shown, 0);
    // One more than the lines in view allows for a line cut off at the bottom edge.
    EXPECT_LE(shown, v.linesInView() + 1);

    // The same lines drawn by hand: the first line in view at the top margin, each one
    // a line height lower, shifted left by the horizontal scroll.
    QImage expected(shot.size(), shot.format());
    expected.fill(v.palette().color(QPalette::Base));
    // Kept to prove that the drawing below put text on the image; two empty pictures would also be
    // equal.
    QImage blank = expected;
    {
        QPainter p(&expected);
        p.setFont(v.font());
        p.setPen(v.palette().color(QPalette::Text));
        // drawText takes the baseline, so the ascent is added to the top of each line.
        const int ascent = QFontMetrics(v.font()).ascent();
        // The bound is inclusive, to draw the line cut off at the bottom too.
        for (int k = 0; k <= v.linesInView(); ++k) {
            p.drawText(TextView::Margin - 15, TextView::Margin + k * v.lineHeight() + ascent,
                       lines[20000 + k]);
        }
    }
    EXPECT_NE(expected, blank);
    EXPECT_EQ(shot, expected);
}

TEST(TextView, SelectionsAndCopyPutTheExactTextOnTheClipboard) {
    const QStringList lines{QStringLiteral("alpha beta"), QString(), QStringLiteral("gamma"),
                            QStringLiteral("Ção delta")};
    // One way of selecting, and the text it must give. The select function acts on a fresh view,
    // so no selection carries over between cases.
    struct Case {
        const char* what;
        std::function<void(ShownView&)> select;
        const char* text;
    };
    const std::vector<Case> cases{
        {"drag within a line",
         [](ShownView& s) {
             // From the boundary before column 1 to the one before column 5, which takes columns 1
             // to 4.
             s.drag({0, 1}, {0, 5});
         },
         "lpha"},
        {"drag over lines",
         [](ShownView& s) {
             // The empty line between the two ends adds nothing but its line feed, hence two in a
             // row.
             s.drag({0, 6}, {2, 3});
         },
         "beta\n\ngam"},
        {"drag backwards",
         [](ShownView& s) {
             // The drag starts at the later place, yet the text comes out in reading order.
             // Columns count characters, not UTF-8 bytes, so column 4 is just after the space.
             s.drag({3, 4}, {2, 1});
         },
         "amma\nÇão "},
        {"shift-click extends",
         [](ShownView& s) {
             s.drag({3, 0}, {3, 0});
             // Shift keeps the place clicked before as the fixed end, so the selection runs from
             // column 0 to 3.
             s.mouse(QEvent::MouseButtonPress, {3, 3}, Qt::ShiftModifier);
             s.mouse(QEvent::MouseButtonRelease, {3, 3}, Qt::ShiftModifier);
         },
         "Ção"},
        {"double click takes a word",
         [](ShownView& s) {
             // The full sequence Qt sends for a double click. Column 6 is inside the last word,
             // which starts at column 4, so the selection must grow both ways.
             s.mouse(QEvent::MouseButtonPress, {3, 6});
             s.mouse(QEvent::MouseButtonRelease, {3, 6});
             s.mouse(QEvent::MouseButtonDblClick, {3, 6});
             s.mouse(QEvent::MouseButtonRelease, {3, 6});
         },
         "delta"},
        {"Ctrl+A", [](ShownView& s) { QTest::keyClick(&s.view, Qt::Key_A, Qt::ControlModifier); },
         "alpha beta\n\ngamma\nÇão delta"},
    };
    for (const Case& c : cases) {
        ShownView s(lines);
        c.select(s);
        const QString expected = QString::fromUtf8(c.text);
        EXPECT_EQ(s.view.selectedText(), expected) << c.what;
        // Ctrl+C, the context menu's entry and Ctrl+Insert copy the same text.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&s.view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected) << c.what;
        // Emptied before each way of copying, or the text left by the one before would pass the
        // check.
        QGuiApplication::clipboard()->clear();
        std::unique_ptr<QMenu> menu(s.view.createContextMenu());
        // Found by object name, because the visible text changes with the translation.
        QAction* copy = menu->findChild<QAction*>(QStringLiteral("copy"));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->isEnabled());
        copy->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected) << c.what;
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&s.view, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected) << c.what;
        // Typing changes nothing.
        QTest::keyClicks(&s.view, QStringLiteral("xy"));
        QTest::keyClick(&s.view, Qt::Key_Delete);
        QTest::keyClick(&s.view, Qt::Key_Backspace);
        EXPECT_EQ(s.view.lines(), lines) << c.what;
    }

    // Nothing selected: nothing to copy; "Select All" from the menu takes everything.
    ShownView s(lines);
    // A known text shows that Ctrl+C without a selection leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    QTest::keyClick(&s.view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
    std::unique_ptr<QMenu> menu(s.view.createContextMenu());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("copy"))->isEnabled());
    menu->findChild<QAction*>(QStringLiteral("selectAll"))->trigger();
    EXPECT_EQ(s.view.selectedText(), lines.join(QLatin1Char('\n')));
}

TEST(TextView, KeysAndTheWheelScrollAndLongLinesAreNotWrapped) {
    QStringList lines = numberedLines(1000);
    // Far longer than the others and out of view at first, so the range of the horizontal bar must
    // count lines not yet painted.
    lines[500] = QString(300, QLatin1Char('W'));
    ShownView s(lines);
    TextView& v = s.view;
    QScrollBar* vbar = v.verticalScrollBar();
    QScrollBar* hbar = v.horizontalScrollBar();
    // One line on screen for each line, the longest one reached by the horizontal bar.
    const QFontMetrics metrics(v.font());
    // The vertical bar counts lines, and its last position leaves the final line at the bottom of
    // the view.
    EXPECT_EQ(vbar->maximum(), 1000 - v.linesInView());
    EXPECT_EQ(vbar->pageStep(), v.linesInView());
    EXPECT_EQ(hbar->maximum(),
              metrics.horizontalAdvance(lines[500]) + 2 * TextView::Margin - v.viewport()->width());

    const int page = v.linesInView();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int line;  // the first line in view after the key, from line 100
        int shift; // the horizontal scroll after it, from 40 pixels
    };
    const int step = hbar->singleStep();
    // Plain Home and End move only sideways. With Ctrl they go to the first or last lines, and
    // both return to the left edge.
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, 101, 40},
        {Qt::Key_Up, Qt::NoModifier, 99, 40},
        {Qt::Key_PageDown, Qt::NoModifier, 100 + page, 40},
        {Qt::Key_PageUp, Qt::NoModifier, 100 - page, 40},
        {Qt::Key_Right, Qt::NoModifier, 100, 40 + step},
        {Qt::Key_Left, Qt::NoModifier, 100, 40 - step},
        {Qt::Key_Home, Qt::NoModifier, 100, 0},
        {Qt::Key_End, Qt::NoModifier, 100, hbar->maximum()},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {Qt::Key_End, Qt::ControlModifier, vbar->maximum(), 0},
    };
    for (const Case& c : cases) {
        vbar->setValue(100);
        hbar->setValue(40);
        QTest::keyClick(&v, c.key, c.modifiers);
        EXPECT_EQ(vbar->value(), c.line) << c.key;
        EXPECT_EQ(hbar->value(), c.shift) << c.key;
        EXPECT_EQ(v.firstLineInView(), c.line) << c.key;
    }

    // One notch of the wheel scrolls the lines the platform asks for.
    vbar->setValue(100);
    const QPointF inside(10, 10);
    // An angle of 120 is one notch in Qt's units, and the minus sign scrolls down. The pixel
    // distance is left null, so only the angle counts.
    QWheelEvent wheel(inside, v.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &wheel);
    EXPECT_EQ(vbar->value(), 100 + QApplication::wheelScrollLines());
}

TEST(TextView, TabAndAClickGiveItTheFocus) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* view = new TextView(&window);
    view->setLines(numberedLines(50));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(before);
    column->addWidget(view);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    // Focus is given only in an active window, so the test cannot go on without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(view->hasFocus());
    // Focus is moved away first, so that the click has to bring it back by itself.
    before->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(view->hasFocus());
}

TEST(TextView, ScreenReadersGetTheTextTheNameAndTheSelection) {
    const QStringList lines{QStringLiteral("Dacilo 2.0 "), QString(), QStringLiteral("  Lição 3"),
                            QStringLiteral("fim")};
    // 26 characters in all: the lines start at offsets 0, 12, 13 and 23, each line feed counting
    // as the last character of its line.
    const QString text = lines.join(QLatin1Char('\n'));
    ShownView s(lines);
    s.view.setAccessibleName(QStringLiteral("Relatorio"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&s.view);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Relatorio"));
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_TRUE(a->state().multiLine);
    EXPECT_FALSE(a->state().editable);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->characterCount(), text.size());
    EXPECT_EQ(t->text(0, t->characterCount()), text);
    // The end offset is exclusive, so 5 to 17 is 12 characters, with the line feeds at 11 and 12
    // among them.
    EXPECT_EQ(t->text(5, 17), text.mid(5, 12));

    // A line at each offset, with the line feed that ends it.
    struct Line {
        int offset;
        int start;
        int end;
    };
    // Offset 11 is the first line's own feed and still belongs to it, 12 is the empty line, and
    // 26, just past the last character, belongs to the last line.
    for (const Line& l : {Line{0, 0, 12}, Line{11, 0, 12}, Line{12, 12, 13}, Line{16, 13, 23},
                          Line{22, 13, 23}, Line{23, 23, 26}, Line{26, 23, 26}}) {
        // Starts at a value no case expects, so offsets left unset fail the checks.
        int start = -2, end = -2;
        const QString line = t->textAtOffset(l.offset, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(start, l.start) << l.offset;
        EXPECT_EQ(end, l.end) << l.offset;
        EXPECT_EQ(line, text.mid(l.start, l.end - l.start)) << l.offset;
    }

    // The selection of the view, and the cursor at its end, both ways.
    EXPECT_EQ(t->selectionCount(), 0);
    s.drag({2, 2}, {3, 1});
    int start = -1, end = -1;
    EXPECT_EQ(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    EXPECT_EQ(text.mid(start, end - start), QStringLiteral("Lição 3\nf"));
    EXPECT_EQ(t->cursorPosition(), end);
    t->setSelection(0, 1, 4);
    EXPECT_EQ(s.view.selectedText(), QStringLiteral("aci"));
    t->setCursorPosition(14);
    EXPECT_FALSE(s.view.hasSelection());
    EXPECT_EQ(s.view.cursor(), (Position{2, 1}));
    EXPECT_EQ(t->offsetAtPoint(s.view.viewport()->mapToGlobal(s.at({3, 2}))), 25);
}

TEST(TextView, TheContextMenuSpeaksPortugueseUnderQtsTranslation) {
    // The program loads Qt's Portuguese texts; the menu has the entries of Qt's text boxes.
    QTranslator portuguese;
    ASSERT_TRUE(portuguese.load(QStringLiteral("qtbase_pt_BR"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&portuguese);
    TextView view;
    view.setLines({QStringLiteral("texto")});
    // Created while the translator is installed, so that its entries can take the Portuguese
    // texts.
    std::unique_ptr<QMenu> menu(view.createContextMenu());
    QStringList entries;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator()) {
            entries << a->text();
        }
    }
    // Removed before the check, with the entries already copied, so that later tests run without
    // the translation.
    QCoreApplication::removeTranslator(&portuguese);
    // The shortcut after the tab is taken from Qt, as its keys and spelling depend on the
    // platform.
    const QString copy = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
    const QString all = QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&Copiar\t") + copy,
                                    QStringLiteral("Selecionar tudo\t") + all}));
}
