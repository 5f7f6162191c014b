// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/data_dir.h"
#include "support/modal.h"
#include "toolkit/blinking_label.h"
#include "toolkit/box_gauge.h"
#include "toolkit/help_viewer.h"
#include "toolkit/key_box.h"
#include "toolkit/line_label.h"
#include "toolkit/look.h"
#include "toolkit/stable_cell.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::SeenBox;
using testing_support::TempDataDir;

TEST(BoxGauge, ElevenBoxesOverZeroToHundred) {
    BoxGauge gauge(11);
    const std::pair<int, int> cases[] = {{0, 0},   {5, 1},    {10, 2},  {75, 8},
                                         {99, 10}, {100, 11}, {150, 11}};
    for (auto [value, lit] : cases) {
        gauge.setProgress(value);
        EXPECT_EQ(gauge.litBoxes(), lit) << value;
    }
    EXPECT_EQ(gauge.progress(), 100);
    EXPECT_EQ(gauge.accessibleDescription(), QStringLiteral("100"));
}

TEST(KeyBox, DeliversKeysAndInputMethodCommitsOneCharacterEach) {
    KeyBox box;
    box.show();
    QString seen;
    box.setKeyHandler([&](QChar& key) {
        seen.append(key);
        if (key == QLatin1Char('\r')) {
            key = QChar(8);
        }
    });
    QTest::keyClick(&box, Qt::Key_A);
    QTest::keyClick(&box, 'A', Qt::ShiftModifier);
    QKeyEvent cedilla(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ç"));
    QApplication::sendEvent(&box, &cedilla);
    QInputMethodEvent dead;
    dead.setCommitString(QStringLiteral("ã"));
    QApplication::sendEvent(&box, &dead);
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Shift); // no character: nothing delivered
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(&box, &del); // nor for Delete, though it carries 127
    EXPECT_EQ(seen, QStringLiteral("aAçã\t\b\r"));
    EXPECT_TRUE(box.hasFocus() || !box.isActiveWindow());
    EXPECT_TRUE(box.text().isEmpty()); // the replaced Enter left a backspace
}

// A lit blinking label draws its caption exactly as a label does; put out, it draws
// nothing, and what lies beneath it shows.
TEST(BlinkingLabel, LitItDrawsWhatALabelDrawsAndOutNothing) {
    struct Case {
        QString text;
        QFont font;
        QColor colour;
        bool sizedToText;
    };
    const Case cases[] = {
        {QStringLiteral("_"), lookFont(QStringLiteral("Courier New"), 16, FontStyle::Bold),
         Qt::yellow, true},
        {QStringLiteral("_"), lookFont(QStringLiteral("Courier New"), 16, FontStyle::Bold), Qt::red,
         true},
        {QStringLiteral("asdf jkl; ç"), lookFont(QStringLiteral("Courier New"), 16), Qt::green,
         true},
        {QStringLiteral("76.45%"),
         lookFont(QStringLiteral("Verdana"), 48, FontStyle::Bold | FontStyle::Italic), Qt::yellow,
         true},
        // Taller than its line: the label's own drawing centres the text.
        {QStringLiteral("_"), lookFont(QStringLiteral("Courier New"), 16), Qt::yellow, false},
    };
    for (const Case& c : cases) {
        QLabel plain;
        BlinkingLabel blinking;
        for (QLabel* l : {&plain, static_cast<QLabel*>(&blinking)}) {
            l->setText(c.text);
            l->setFont(c.font);
            l->setMargin(0);
            l->setIndent(0);
            l->setTextFormat(Qt::PlainText);
            setTextColour(l, c.colour);
            const QFontMetrics fm(c.font);
            l->resize(fm.horizontalAdvance(c.text), fm.height() + (c.sizedToText ? 0 : 9));
        }
        // Over a yellow character, as the cursor is over a wrong key.
        const auto drawn = [&](QLabel& l) {
            QImage image(l.size() + QSize(8, 8), QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter p(&image);
            p.setPen(Qt::yellow);
            p.setFont(c.font);
            p.drawText(QPoint(0, l.height() - 2), QStringLiteral("x"));
            p.end();
            l.render(&image, QPoint(4, 4), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage expected = drawn(plain);
        EXPECT_EQ(drawn(blinking), expected) << c.text.toStdString();
        blinking.setLit(false);
        QLabel empty;
        empty.resize(plain.size());
        EXPECT_EQ(drawn(blinking), drawn(empty)) << c.text.toStdString();
        EXPECT_NE(drawn(empty), expected) << c.text.toStdString();
        blinking.setLit(true);
        EXPECT_EQ(drawn(blinking), expected) << c.text.toStdString();
    }
}

// A line label draws what a label draws, frame and all, however its text is aligned
// and however much room it has; a repaint inside the frame draws the same pixels there.
TEST(LineLabel, DrawsWhatALabelDraws) {
    const QFont figure =
        lookFont(QStringLiteral("Verdana"), 48, FontStyle::Bold | FontStyle::Italic);
    const QFont clock =
        lookFont(QStringLiteral("Courier New"), 19, FontStyle::Bold | FontStyle::Italic);
    const QFont small = lookFont(QStringLiteral("Courier New"), 13, FontStyle::Bold);
    struct Case {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        bool framed;
        QSize size;
    };
    const Case cases[] = {
        {QStringLiteral("123"), figure, Qt::AlignCenter, true, {195, 71}},
        {QStringLiteral("98"), figure, Qt::AlignCenter, true, {196, 70}},
        {QStringLiteral("00:07"), clock, Qt::AlignCenter, true, {195, 56}},
        {QStringLiteral("12:05"), clock, Qt::AlignCenter, true, {134, 57}},
        {QStringLiteral("76.45%"), small, Qt::AlignRight | Qt::AlignVCenter, false, {196, 15}},
        {QStringLiteral("100.00%"), small, Qt::AlignRight | Qt::AlignVCenter, true, {97, 21}},
        {QStringLiteral("a b  "), small, Qt::AlignLeft | Qt::AlignVCenter, true, {90, 20}},
        // Wider than its room: clipped as a label clips it.
        {QStringLiteral("12345"), figure, Qt::AlignCenter, true, {61, 40}},
        {QString(), clock, Qt::AlignCenter, true, {60, 30}},
        // Not one plain line: the label's own drawing.
        {QStringLiteral("1\n2"), small, Qt::AlignCenter, true, {60, 40}},
    };
    for (const Case& c : cases) {
        QLabel plain;
        LineLabel line;
        for (QLabel* l : {&plain, static_cast<QLabel*>(&line)}) {
            l->setTextFormat(Qt::PlainText);
            if (c.framed) {
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                l->setLineWidth(1);
            }
            l->setAlignment(c.alignment);
            l->setFont(c.font);
            setTextColour(l, QColor(0, 255, 0));
            setBackground(l, Qt::black);
            l->setText(c.text);
            l->resize(c.size);
        }
        // The region's corner is drawn at its own place in the picture.
        const auto drawn = [](QLabel& l, const QRegion& region) {
            QImage image(l.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            l.render(&image, region.boundingRect().topLeft(), region);
            return image;
        };
        const QImage whole = drawn(plain, QRegion());
        EXPECT_EQ(drawn(line, QRegion()), whole) << c.text.toStdString();
        const QRect inside = line.contentsRect();
        EXPECT_EQ(drawn(line, inside).copy(inside), whole.copy(inside)) << c.text.toStdString();
    }
}

// A line label asks a layout for what a label asks, whatever its text, font, frame,
// margin, indent and alignment, and again after its text changes.
TEST(LineLabel, AsksForTheSizeALabelAsksFor) {
    const QFont figure =
        lookFont(QStringLiteral("Verdana"), 48, FontStyle::Bold | FontStyle::Italic);
    const QFont clock =
        lookFont(QStringLiteral("Courier New"), 19, FontStyle::Bold | FontStyle::Italic);
    const QFont small = lookFont(QStringLiteral("Courier New"), 13, FontStyle::Bold);
    const QFont cursor = lookFont(QStringLiteral("Courier New"), 32, FontStyle::Bold);
    struct Case {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        bool framed;
        int margin;
        int indent;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Case cases[] = {
        {QStringLiteral("123"), figure, Qt::AlignCenter, true, 0, -1},
        {QStringLiteral("7"), figure, Qt::AlignCenter, false, 0, -1},
        {QStringLiteral("00:07"), clock, Qt::AlignCenter, true, 0, -1},
        {QStringLiteral("76.45%"), small, right, false, 0, -1},
        {QStringLiteral("100.00%"), small, right, true, 0, -1},
        {QStringLiteral("a b  "), small, left, true, 0, -1},
        {QStringLiteral(" W"), cursor, left, true, 3, -1},
        {QStringLiteral("Wíl"), figure, right, true, 2, 5},
        {QStringLiteral("ç_"), cursor, left, false, 1, 4},
        {QStringLiteral("12"), clock, Qt::AlignCenter, true, 4, 7},
        // Not one plain line: the label's own measure.
        {QString(), clock, Qt::AlignCenter, true, 0, -1},
        {QStringLiteral("1\n22"), small, Qt::AlignCenter, true, 0, -1},
        {QStringLiteral("a\tb"), small, left, false, 0, -1},
    };
    for (const Case& c : cases) {
        QLabel plain;
        LineLabel line;
        for (QLabel* l : {&plain, static_cast<QLabel*>(&line)}) {
            l->setTextFormat(Qt::PlainText);
            if (c.framed) {
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                l->setLineWidth(1);
            }
            l->setAlignment(c.alignment);
            l->setMargin(c.margin);
            l->setIndent(c.indent);
            l->setFont(c.font);
            l->setText(QStringLiteral("0"));
            // Asked once before the text changes, as a laid-out label is.
            (void)l->sizeHint();
            l->setText(c.text);
        }
        EXPECT_EQ(line.sizeHint(), plain.sizeHint()) << c.text.toStdString();
        EXPECT_EQ(line.minimumSizeHint(), plain.minimumSizeHint()) << c.text.toStdString();
    }
}

// Counts the layout requests a widget receives.
class LayoutRequests final : public QObject {
public:
    explicit LayoutRequests(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::LayoutRequest;
        return false;
    }
};

TEST(StableCell, PlacesItsLabelWhereTheLayoutPlacesALabelAndLaysOutOnlyForNewHints) {
    // Two rows laid out alike, where a label is as wide as its text: one with the label
    // itself, one with the label in a cell.
    struct Row {
        QWidget window;
        QLabel* label = new QLabel;
        explicit Row(bool inCell) {
            auto* row = new QHBoxLayout(&window);
            row->addWidget(new QLabel(QStringLiteral("Velocidade"), &window));
            label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            row->addWidget(inCell ? static_cast<QWidget*>(new StableCell(label, &window)) : label);
            row->addStretch(1);
            window.resize(600, 80);
        }
        QRect placed() const { return QRect(label->mapTo(&window, QPoint(0, 0)), label->size()); }
    };
    Row plain(false);
    Row cell(true);
    // A text set before the window is shown counts too.
    plain.label->setText(QStringLiteral("12"));
    cell.label->setText(QStringLiteral("12"));
    plain.window.show();
    cell.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell.window));
    QApplication::processEvents();
    EXPECT_EQ(cell.placed(), plain.placed());
    const LayoutRequests requests(&cell.window);
    const QString texts[] = {QStringLiteral("13"), QStringLiteral("1234567"),
                             QStringLiteral("7654321"), QStringLiteral("9"), QString()};
    for (const QString& text : texts) {
        const int before = requests.count;
        const QSize oldHint = cell.label->sizeHint();
        plain.label->setText(text);
        cell.label->setText(text);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(cell.placed(), plain.placed()) << text.toStdString();
        EXPECT_EQ(cell.label->size(), cell.label->parentWidget()->size());
        // The window lays itself out again only when the label's hints changed.
        EXPECT_EQ(requests.count > before, cell.label->sizeHint() != oldHint) << text.toStdString();
    }
}

TEST(HelpViewer, OpensTheHelpFileOfTheDataDirectoryAtATopic) {
    TempDataDir dir;
    // The name is matched without regard to case.
    ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("AJUDA.hlp")),
                              dir.file(QStringLiteral("ajuda.HLP"))));
    HelpViewer* viewer = HelpViewer::showHelp(nullptr, dir.path(), QStringLiteral("Graficos"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->fileName(), dir.file(QStringLiteral("ajuda.HLP")));
    EXPECT_EQ(viewer->topic(), QStringLiteral("Graficos"));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("gráficos de progresso")));
    // A second request reuses the open viewer at the contents.
    EXPECT_EQ(HelpViewer::showHelp(nullptr, dir.path()), viewer);
    EXPECT_EQ(viewer->topic(), QString());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpViewer::current(), nullptr);
}

TEST(HelpViewer, MissingFileIsReportedAndNothingOpens) {
    TempDataDir dir(false);
    SeenBox seen;
    answerNextBox(QStringLiteral("&OK"), &seen);
    EXPECT_EQ(HelpViewer::showHelp(nullptr, dir.path()), nullptr);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("AJUDA.hlp")));
    EXPECT_EQ(HelpViewer::current(), nullptr);
}

TEST(HelpViewer, HelpAskedFromAnotherWindowOpensUnderThatWindow) {
    TempDataDir dir;
    QWidget main;
    QDialog charts(&main);
    HelpViewer* first = HelpViewer::showHelp(&main, dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), &main);
    // The window asking now (a modal one, say) owns the viewer, so the viewer is not
    // blocked by it.
    HelpViewer* second = HelpViewer::showHelp(&charts, dir.path(), QStringLiteral("Graficos"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parentWidget(), &charts);
    EXPECT_EQ(HelpViewer::current(), second);
    EXPECT_EQ(second->topic(), QStringLiteral("Graficos"));
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
