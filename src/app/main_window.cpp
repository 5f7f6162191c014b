// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its start, the typing state and the events of the window itself.
#include "app/main_window.h"

#include "app/splash_window.h"
#include "data/date_text.h"
#include "toolkit/beep.h"
#include "toolkit/command_guard.h"
#include "toolkit/key_box.h"
#include "toolkit/message_boxes.h"
#include "voice/lesson_voice.h"
#include "voice/voice_module.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace dacilo {
namespace {

// The values a new window starts with: the data directory is the current one.
PracticeValues startValues() {
    PracticeValues values;
    values.DataDir = QDir::currentPath();
    return values;
}

// Screen readers are told the main window is a window, as Qt tells them of a main window.
QAccessibleInterface* mainWindowAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("dacilo::TForm1") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(StartOptions options)
    : values_(startValues()), Lessons(values_.DataDir, LessonsFileName),
      Students(values_.DataDir, StudentsFileName), Levels(values_.DataDir, LevelsFileName),
      Results(values_.DataDir, ResultsFileName), makeSpeaker_(std::move(options.makeSpeaker)) {
    static const bool accessibleAsWindow =
        (QAccessible::installFactory(mainWindowAccessible), true);
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(QStringLiteral("DACILO 2.0"));
    // The splash shows while the main window is still hidden. Its controls are built
    // once the splash is on screen, so that nothing the splash does not need delays it.
    if (options.showSplash) {
        TForm0 splash;
        splash.afterFirstPaint([this] { buildWindow(); });
        splash.exec();
    }
    if (!central_) {
        buildWindow();
    }
    nameWindowControls();
    FormActivate();
    if (options.voice) {
        mVoz->setChecked(true);
    }
}

TForm1::~TForm1() = default;

void TForm1::setAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    const QFontMetrics fm(label->font());
    label->resize(fm.horizontalAdvance(text), fm.height());
}

void TForm1::setToolbarTabFocus(bool reachable) {
    for (QPushButton* b : {Button1, bAbrir, bIniciar, bPausar, b_Relat, Button6, Button7}) {
        b->setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
    }
}

void TForm1::StartTypingState() {
    // While typing, every key belongs to the key box: no button takes the focus.
    setToolbarTabFocus(false);
    mRelatorio->setEnabled(false);
    Remover->setEnabled(false);
    b_Relat->setEnabled(false);
    mIniciar->setEnabled(false);
    bIniciar->setEnabled(false);
    mAbrir->setEnabled(false);
    bAbrir->setEnabled(false);
    mPausar->setEnabled(true);
    bPausar->setEnabled(true);
    Timer1->start();
    Timer2->start();
    setAutoSizedText(lblCursor, QStringLiteral("_"));
    txtLetra->setEnabled(true);
    txtLetra->setFocus(Qt::OtherFocusReason);
    SoundBeep();
    emit typingChanged(true);
}

void TForm1::StopTypingState() {
    bIniciar->setEnabled(true);
    mIniciar->setEnabled(true);
    bPausar->setEnabled(false);
    mPausar->setEnabled(false);
    bAbrir->setEnabled(true);
    mAbrir->setEnabled(true);
    Timer1->stop();
    Timer2->stop();
    setAutoSizedText(lblCursor, QString());
    txtLetra->setEnabled(false);
    const bool enrolled = !isPracticeAccount(values_.CurrentStudentName);
    b_Relat->setEnabled(enrolled);
    mRelatorio->setEnabled(enrolled);
    Remover->setEnabled(true);
    setToolbarTabFocus(true);
    emit typingChanged(false);
}

void TForm1::SoundBeep() {
    if (mLigado->isChecked() && !(Sounds && Sounds->playWrong())) {
        platformBeep();
    }
}

void TForm1::FormActivate() {
    // The panel shows the whole date; only the records keep it to 10 characters.
    PData->setText(QStringLiteral("Data: ") + todayShortDateText());
}

void TForm1::FormResize() {
    if (!isHidden() && !(windowState() & Qt::WindowMaximized)) {
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() | Qt::WindowMaximized); });
    }
}

bool TForm1::FormCloseQuery() {
    return askYesNo(QStringLiteral("Sair do Dacilo ?"), this);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool close = false;
    runCommand([&] { close = FormCloseQuery(); });
    if (close) {
        Timer1->stop();
        Timer2->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        runCommand([this] { FormActivate(); });
    } else if (event->type() == QEvent::WindowStateChange) {
        FormResize();
    }
    QWidget::changeEvent(event);
}

} // namespace dacilo
