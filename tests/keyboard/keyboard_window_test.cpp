// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "keyboard/keyboard_guide.h"
#include "practice/lesson_road.h"
#include "practice/practice_values.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/key_box.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::control;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

int key(const char16_t* label) {
    return Abnt2::keyFor(QString::fromUtf16(label));
}

using Lit = std::vector<std::pair<int, int>>;

Lit sorted(Lit lit) {
    std::sort(lit.begin(), lit.end());
    return lit;
}

// The practice account types a small lesson with shifted and accented letters in the
// real main window.
class KeyboardWindowTest : public ::testing::Test {
protected:
    TempDataDir dir;
    std::unique_ptr<TForm1> w;

    void SetUp() override {
        TLessonRec lesson;
        lesson.Number = 1;
        lesson.Lines = {QStringLiteral("fÉ ã"), QStringLiteral("Já"), QStringLiteral("a"),
                        QStringLiteral("a"),    QStringLiteral("a"),  QStringLiteral("a"),
                        QStringLiteral("a")};
        writeRecords<TLessonRec>(dir.path(), LessonsFileName, {lesson});
        w = std::make_unique<TForm1>(TForm1::StartOptions{false});
        w->resize(1280, 900);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->values().CurrentStudentName = QStringLiteral("LIVRE");
        w->values().StudentIndex = 0;
        control<QAction>(w.get(), "mLigado")->setChecked(false);
    }
    void TearDown() override {
        control<QTimer>(w.get(), "Timer1")->stop();
        control<QTimer>(w.get(), "Timer2")->stop();
        w->hide();
    }

    void start() { road::startTypingLesson(*w, 1); }

    // After the keys it has repainted, the window shows what a whole repaint draws, with
    // no rim or red left behind.
    bool screenMatchesWholePaint() {
        KeyboardGuide* kb = control<KeyboardGuide>(w.get(), "Keyboard");
        QApplication::processEvents();
        const QRect area(kb->mapTo(w.get(), QPoint(0, 0)), kb->size());
        const QImage onScreen = w->screen()
                                    ->grabWindow(w->winId())
                                    .toImage()
                                    .copy(area)
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage whole = kb->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (onScreen.size() != whole.size()) {
            return false;
        }
        // Antialiased edges may differ by a shade where a key's picture is copied.
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb a = onScreen.pixel(x, y);
                const QRgb b = whole.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 16 || std::abs(qGreen(a) - qGreen(b)) > 16 ||
                    std::abs(qBlue(a) - qBlue(b)) > 16) {
                    return false;
                }
            }
        }
        return true;
    }

    QColor pixelAtKey(int k) {
        const QImage shot = control<KeyboardGuide>(w.get(), "Keyboard")->grab().toImage();
        const QRect r = control<KeyboardGuide>(w.get(), "Keyboard")->keyRect(k);
        return shot.pixelColor(r.left() + r.width() / 4, r.center().y());
    }
};

TEST_F(KeyboardWindowTest, NextKeyLightsUpWithShiftDeadKeyAndFinger) {
    KeyboardGuide* kb = control<KeyboardGuide>(w.get(), "Keyboard");
    EXPECT_EQ(kb->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(kb->litKeys().empty());
    EXPECT_EQ(kb->fingerLine()->text(), KeyboardGuide::guidance(PracticeValues{}));
    const QColor unlitF = pixelAtKey(key(u"F"));

    start();
    EXPECT_EQ(kb->litKeys(), (Lit{{key(u"F"), 0}}));
    EXPECT_EQ(kb->fingerLine()->text(), QStringLiteral("f: F (indicador esquerdo)"));
    // The finger line is what a screen reader reads.
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(kb->fingerLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), kb->fingerLine()->text());
    EXPECT_NE(pixelAtKey(key(u"F")), unlitF);

    // "É": the acute dead key first, then E with the right-hand Shift.
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'f'));
    EXPECT_EQ(sorted(kb->litKeys()),
              sorted({{key(u"´"), 1}, {key(u"E"), 2}, {Abnt2::rightShift(), 2}}));
    EXPECT_TRUE(kb->fingerLine()->text().startsWith(QStringLiteral("É: ´ (mínimo direito)")));
    EXPECT_EQ(pixelAtKey(key(u"F")), unlitF);

    // A wrong key flashes red for a moment; the next character stays lit and the key
    // check counts as it always does.
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'x'));
    EXPECT_EQ(kb->flashedKeys(), std::vector<int>{key(u"X")});
    EXPECT_EQ(pixelAtKey(key(u"X")), QColor(220, 0, 0));
    EXPECT_EQ(sorted(kb->litKeys()),
              sorted({{key(u"´"), 1}, {key(u"E"), 2}, {Abnt2::rightShift(), 2}}));
    EXPECT_EQ(w->values().CorrectKeys, 1);
    EXPECT_EQ(w->values().WrongKeys, 1);
    EXPECT_TRUE(testing_support::waitFor([&] { return kb->flashedKeys().empty(); }, 2000));
    EXPECT_NE(pixelAtKey(key(u"X")), QColor(220, 0, 0));

    // A composed wrong character flashes its dead key and its letter.
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("õ"));
    EXPECT_EQ(kb->flashedKeys(), (std::vector<int>{key(u"~"), key(u"O")}));

    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("É"));
    EXPECT_EQ(kb->litKeys(), (Lit{{Abnt2::space(), 0}}));
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u' '));
    EXPECT_EQ(sorted(kb->litKeys()), sorted({{key(u"~"), 1}, {key(u"A"), 2}}));
    EXPECT_EQ(w->values().CorrectKeys, 3);
    EXPECT_EQ(w->values().WrongKeys, 2);

    // Pause puts the keyboard out, resuming lights the same key again.
    control<QPushButton>(w.get(), "bPausar")->click();
    EXPECT_TRUE(kb->litKeys().empty());
    EXPECT_EQ(kb->fingerLine()->text(),
              QStringLiteral("Lição pausada. Clique em Iniciar para continuar de onde parou."));
    control<QPushButton>(w.get(), "bIniciar")->click();
    control<QTimer>(w.get(), "Timer1")->stop();
    control<QTimer>(w.get(), "Timer2")->stop();
    EXPECT_EQ(sorted(kb->litKeys()), sorted({{key(u"~"), 1}, {key(u"A"), 2}}));
    EXPECT_EQ(w->focusWidget(), control<KeyBox>(w.get(), "txtLetra"));

    // The end of the line lights Enter; the next line starts with J and the left Shift.
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("ã"));
    EXPECT_EQ(kb->litKeys(), (Lit{{Abnt2::enter(), 0}}));
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(13));
    EXPECT_EQ(sorted(kb->litKeys()), sorted({{key(u"J"), 0}, {Abnt2::leftShift(), 0}}));

    if (qEnvironmentVariableIsSet("DACILO_KEYBOARD_SHOT")) {
        w->grab().save(qEnvironmentVariable("DACILO_KEYBOARD_SHOT"));
    }
}

// The guide repaints only the keys that change: after every key the window must show
// what a whole repaint draws, with no rim or red left behind.
TEST_F(KeyboardWindowTest, TheScreenShowsTheWholeKeyboardAfterEveryKey) {
    KeyboardGuide* kb = control<KeyboardGuide>(w.get(), "Keyboard");
    start();
    EXPECT_TRUE(screenMatchesWholePaint());
    // Right keys, a wrong one (red flash over a lit key's neighbours), the flash's end,
    // the line's end.
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'f'));
    EXPECT_TRUE(screenMatchesWholePaint());
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'r'));
    EXPECT_TRUE(screenMatchesWholePaint());
    EXPECT_TRUE(testing_support::waitFor([&] { return kb->flashedKeys().empty(); }, 2000));
    EXPECT_TRUE(screenMatchesWholePaint());
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("É"));
    EXPECT_TRUE(screenMatchesWholePaint());
    road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral(" "));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("ã"));
    EXPECT_TRUE(screenMatchesWholePaint());
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(13));
    EXPECT_TRUE(screenMatchesWholePaint());
}

// The regions a widget is asked to paint.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~PaintLog() override { w_->removeEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }

private:
    QWidget* w_;
};

// A key stroke repaints the keys it lights and puts out, with the rim round them, and the
// finger line; never the whole keyboard, nor the keyboard under the finger line.
// A part of the keyboard uncovered (by a dialog that closes, say) repaints as a whole
// repaint draws it, where it holds a rounded corner of the case and a straight edge at
// once. When the keyboard is low it narrows and its sides fall between pixels; when it
// is tall its lower edge does.
TEST_F(KeyboardWindowTest, AnUncoveredPartShowsTheCaseAsAWholeRepaint) {
    KeyboardGuide* kb = control<KeyboardGuide>(w.get(), "Keyboard");
    start();
    for (const QSize size :
         {kb->size(), QSize(853, 200), QSize(854, 190), QSize(500, 400), QSize(501, 400)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        kb->resize(size);
        ASSERT_TRUE(screenMatchesWholePaint());
        QRect keys;
        for (std::size_t k = 0; k < abnt2Keys().size(); ++k) {
            keys |= kb->keyRect(int(k));
        }
        // The lower left corner, the left side and the lower edge.
        QRegion uncovered(keys.left() - 12, keys.bottom() - 12, 40, 40);
        uncovered += QRect(keys.left() - 12, keys.center().y(), 40, 20);
        uncovered += QRect(keys.center().x(), keys.bottom() - 12, 60, 40);
        kb->update(uncovered);
        EXPECT_TRUE(screenMatchesWholePaint());
    }
}

TEST_F(KeyboardWindowTest, AStrokeRepaintsOnlyTheKeysThatChange) {
    TLessonRec lesson;
    lesson.Number = 1;
    lesson.Lines.fill(QStringLiteral("a"));
    lesson.Lines[0] = QStringLiteral("ASfÉ");
    writeRecords<TLessonRec>(dir.path(), LessonsFileName, {lesson});
    KeyboardGuide* kb = control<KeyboardGuide>(w.get(), "Keyboard");
    start();
    QApplication::processEvents();
    ASSERT_EQ(sorted(kb->litKeys()), sorted({{key(u"A"), 0}, {Abnt2::rightShift(), 0}}));
    struct Stroke {
        QString typed; // through the input method when it is a composed letter
        std::vector<int> changed;
    };
    const std::vector<Stroke> strokes = {
        // The right Shift stays lit from A to S and is not repainted.
        {QStringLiteral("A"), {key(u"A"), key(u"S")}},
        {QStringLiteral("S"), {key(u"S"), Abnt2::rightShift(), key(u"F")}},
        // f puts out F and lights the dead key, E and the right Shift.
        {QStringLiteral("f"), {key(u"F"), key(u"´"), key(u"E"), Abnt2::rightShift()}},
        // A wrong key flashes its own key; the lit ones stay as they are.
        {QStringLiteral("x"), {key(u"X")}},
        // The same wrong key again while it is red changes nothing that shows.
        {QStringLiteral("x"), {}},
        {QStringLiteral("É"), {key(u"´"), key(u"E"), Abnt2::rightShift(), Abnt2::enter()}},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.typed.toStdString());
        const QString lineBefore = kb->fingerLine()->text();
        PaintLog keys(kb);
        PaintLog line(kb->fingerLine());
        if (s.typed.at(0).unicode() < 128) {
            road::typeKey(control<KeyBox>(w.get(), "txtLetra"), s.typed.at(0));
        } else {
            road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), s.typed);
        }
        QApplication::processEvents();
        QRegion allowed;
        for (int k : s.changed) {
            allowed += kb->keyRect(k).adjusted(-6, -6, 6, 6);
        }
        EXPECT_EQ(keys.paints > 0, !s.changed.empty());
        const QRect outside = (keys.painted - allowed).boundingRect();
        EXPECT_TRUE(outside.isEmpty()) << outside.x() << "," << outside.y() << " "
                                       << outside.width() << "x" << outside.height();
        EXPECT_FALSE(keys.painted.intersects(kb->fingerLine()->geometry()));
        EXPECT_EQ(line.paints > 0, kb->fingerLine()->text() != lineBefore);
    }
}

TEST_F(KeyboardWindowTest, NothingStaysLitWhenTheLessonEnds) {
    start();
    road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("f"));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("É"));
    road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral(" "));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("ã"));
    road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("\rJ"));
    road::commitFromInputMethod(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("á"));
    road::typeKeys(control<KeyBox>(w.get(), "txtLetra"), QStringLiteral("\ra\ra\ra\ra\r"));
    // The last key closes the lesson: a wrong key there flashes, then the result shows.
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'q'));
    EXPECT_EQ(control<KeyboardGuide>(w.get(), "Keyboard")->flashedKeys(),
              std::vector<int>{key(u"Q")});
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(u'a'));
    testing_support::onNextModal([](QWidget* d) {
        d->close();
        return true;
    });
    road::typeKey(control<KeyBox>(w.get(), "txtLetra"), QChar(13));
    EXPECT_FALSE(control<KeyBox>(w.get(), "txtLetra")->isEnabled());
    EXPECT_TRUE(control<KeyboardGuide>(w.get(), "Keyboard")->litKeys().empty());
    EXPECT_TRUE(control<KeyboardGuide>(w.get(), "Keyboard")->flashedKeys().empty());
    EXPECT_EQ(control<KeyboardGuide>(w.get(), "Keyboard")->fingerLine()->text(),
              QStringLiteral("Lição terminada. Clique em Iniciar para escolher outra lição."));
}

// Outside a lesson the line under the keyboard says what to do, and a screen reader reads
// it as it changes: on a first start, after a login, while paused.
TEST(KeyboardGuidance, TheFingerLineGuidesAFirstStartALoginAndAPause) {
    TempDataDir dir;
    TLessonRec lesson;
    lesson.Number = 1;
    lesson.Lines = {QStringLiteral("jj"), QStringLiteral("a"), QStringLiteral("a"),
                    QStringLiteral("a"),  QStringLiteral("a"), QStringLiteral("a"),
                    QStringLiteral("a")};
    writeRecords<TLessonRec>(dir.path(), LessonsFileName, {lesson});
    TForm1 w(TForm1::StartOptions{false});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QLabel* line = control<KeyboardGuide>(&w, "Keyboard")->fingerLine();
    const auto heard = [line] {
        return QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
    };
    const QString firstStart = QStringLiteral(
        "Clique em Novo para inscrever um aluno, ou em Abrir para entrar; LIVRE pratica sem "
        "gravar nada.");
    EXPECT_EQ(line->text(), firstStart);
    EXPECT_EQ(heard(), firstStart);
    EXPECT_TRUE(line->isVisible());

    // The practice account opens with its empty password and is offered lesson 1.
    road::answerNextLogin(0, QString());
    road::chooseInNextLessonDialog(1);
    control<QPushButton>(&w, "bAbrir")->click();
    ASSERT_EQ(w.values().CurrentStudentName, QStringLiteral("LIVRE"));
    const QString afterLogin =
        QStringLiteral("Clique em Iniciar para começar a lição 1 e copie a linha de cima.");
    EXPECT_EQ(line->text(), afterLogin);
    EXPECT_EQ(heard(), afterLogin);

    control<QPushButton>(&w, "bIniciar")->click();
    control<QTimer>(&w, "Timer1")->stop();
    control<QTimer>(&w, "Timer2")->stop();
    EXPECT_EQ(line->text(), QStringLiteral("j: J (indicador direito)"));
    road::typeKey(control<KeyBox>(&w, "txtLetra"), QChar(u'j'));
    control<QPushButton>(&w, "bPausar")->click();
    const QString paused =
        QStringLiteral("Lição pausada. Clique em Iniciar para continuar de onde parou.");
    EXPECT_EQ(line->text(), paused);
    EXPECT_EQ(heard(), paused);
    control<QPushButton>(&w, "bIniciar")->click();
    control<QTimer>(&w, "Timer1")->stop();
    control<QTimer>(&w, "Timer2")->stop();
    EXPECT_EQ(line->text(), QStringLiteral("j: J (indicador direito)"));
}

} // namespace
