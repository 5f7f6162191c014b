// SPDX-License-Identifier: GPL-3.0-or-later
#include "browsers/lesson_browser.h"

#include "data/checked16.h"
#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/message_boxes.h"
#include "toolkit/text_printer.h"
#include "toolkit/window_access.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dacilo {
namespace {

// Shows the lessons file one record at a time and prints the record on show. An activation runs
// FormActivate and countLessons, which set BrowseTotal and go back to position 0; the buttons and
// the paging keys then move BrowsePosition and call Listar, which reads that record and decides
// which buttons are enabled. The click handlers do no range check of their own and rely on those
// enabled states. The file is opened anew for each read and closed after it, so no handle is held
// between steps.
const QString EditHint =
    QStringLiteral("Não é necessario preencher tudo\nMas, nao deixe em branco");

QToolButton* panelButton(const QString& caption, const QIcon& icon, const QString& tip,
                         QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(72);
    b->setAccessibleName(caption);
    if (!tip.isEmpty()) {
        b->setToolTip(tip);
    }
    return b;
}

// The label must already have its caption, as the edit takes its accessible name from it. The
// edits are filled from the file and cannot be typed in.
QLineEdit* lessonEdit(QLabel* label, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFont(lookFont(QStringLiteral("Courier New"), 13));
    setTextColour(edit, Qt::blue, {QPalette::Text});
    edit->setAccessibleName(label->text());
    label->setBuddy(edit);
    return edit;
}

// Runs a step whose failures the window answers with a message of its own: true when it
// failed. The message is shown after the exception is gone. Those are the failures of the
// data files and of the printer (every DaciloError); anything else, running out of memory
// for one, goes on to the command's runCommand and its stop box.
template <class F> bool fails(F&& step) {
    try {
        step();
    } catch (const DaciloError&) {
        return true;
    }
    return false;
}

} // namespace

// Builds the controls without touching the data file; the lessons are counted at the first
// activation.
TForm9::TForm9(QString dataDir, QWidget* parent) : QDialog(parent), dataDir_(std::move(dataDir)) {
    const QString caption = QStringLiteral("Consulta de lições");
    setWindowCaption(this, caption);
    // A fixed border with the system menu only.
    setWindowFlags(FixedDialogFlags);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(Panel1, Qt::red);

    QStyle* st = style();
    voltar = panelButton(QStringLiteral("Voltar"), st->standardIcon(QStyle::SP_ArrowBack),
                         QStringLiteral("Exibir licao anterior"), Panel1);
    Proximo = panelButton(QStringLiteral("Avancar"), st->standardIcon(QStyle::SP_ArrowForward),
                          QStringLiteral("Exibir proxima licao"), Panel1);
    sair = panelButton(QStringLiteral("Sair"), st->standardIcon(QStyle::SP_DialogCloseButton),
                       QString(), Panel1);
    Imprimir = panelButton(
        QStringLiteral("Imprimir"),
        QIcon::fromTheme(QStringLiteral("document-print"), st->standardIcon(QStyle::SP_FileIcon)),
        QStringLiteral("Imprimir a licao corrente"), Panel1);
    connectCommand(voltar, &QToolButton::clicked, this, &TForm9::voltarClick);
    connectCommand(Proximo, &QToolButton::clicked, this, &TForm9::ProximoClick);
    connectCommand(sair, &QToolButton::clicked, this, &TForm9::sairClick);
    // The printout catches its own failures and says "Erro na Impressora" instead.
    connectCommand(Imprimir, &QToolButton::clicked, this, &TForm9::ImprimirClick);

    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->setSpacing(4);
    buttons->addWidget(voltar);
    buttons->addWidget(Proximo);
    buttons->addWidget(sair);
    buttons->addWidget(Imprimir);
    buttons->addStretch(1);

    Label8 = captionLabel(QStringLiteral("Licao:"), this);
    Label8->setToolTip(QStringLiteral("Licao atual"));
    Edit8 = lessonEdit(Label8, this);
    Edit8->setToolTip(QStringLiteral("Indica o numero da licao"));
    Edit8->setFixedWidth(Edit8->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);

    // Pointers to the members themselves, so that one loop can fill Label1 to Label7 and Edit1 to
    // Edit7; index n stands for line n + 1 of the lesson.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
    for (int n = 0; n < 7; ++n) {
        *labels[n] = captionLabel(QStringLiteral("Linha %1").arg(n + 1), this);
        QLineEdit* edit = lessonEdit(*labels[n], this);
        // QLineEdit cuts text set by the program to this length too, so it must not be smaller
        // than the longest line a record can hold.
        edit->setMaxLength(int(TLessonRec::LineCapacity));
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(60, u'M')) + 12);
        // Every line edit carries the hint; only the first one shows it.
        edit->setProperty("hint", EditHint);
        *edits[n] = edit;
    }
    Edit1->setToolTip(EditHint);

    Label9 = captionLabel(QString(), this);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(12, 10, 12, 10);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    fields->addWidget(Label8, 0, 0);
    fields->addWidget(Edit8, 0, 1, Qt::AlignLeft);
    fields->setRowMinimumHeight(1, 6);
    // lineEdits() copies the member pointers as they are now, so it can be called only after the
    // loop above has set them.
    const auto shownEdits = lineEdits();
    QLabel* shownLabels[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7};
    for (int n = 0; n < 7; ++n) {
        fields->addWidget(shownLabels[n], n + 2, 0);
        fields->addWidget(shownEdits[std::size_t(n)], n + 2, 1);
    }
    fields->addWidget(Label9, 9, 0, 1, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addLayout(fields);
    nameControls(
        {{Panel1, "Panel1"},     {voltar, "voltar"}, {Proximo, "Proximo"}, {sair, "sair"},
         {Imprimir, "Imprimir"}, {Label8, "Label8"}, {Edit8, "Edit8"},     {Label1, "Label1"},
         {Label2, "Label2"},     {Label3, "Label3"}, {Label4, "Label4"},   {Label5, "Label5"},
         {Label6, "Label6"},     {Label7, "Label7"}, {Edit1, "Edit1"},     {Edit2, "Edit2"},
         {Edit3, "Edit3"},       {Edit4, "Edit4"},   {Edit5, "Edit5"},     {Edit6, "Edit6"},
         {Edit7, "Edit7"},       {Label9, "Label9"}});
    // Taken once the layouts and minimum widths are in place, because sizeHint is worked out from
    // them.
    setFixedSize(sizeHint());

    // The read-only edits would spend the arrow keys, Home and End on their cursor, the
    // buttons the arrow keys on moving the focus.
    for (QLineEdit* edit : lineEdits()) {
        edit->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Edit8, voltar, Proximo, sair, Imprimir}) {
        w->installEventFilter(this);
    }
}

// Returns true for a paging key even when there is nowhere to go, so that at either end the key is
// still used up and does not move a cursor or the focus.
bool TForm9::stepKey(int key) {
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (Proximo->isEnabled()) {
            // A click rather than a direct call, so the key takes the same guarded route as the
            // mouse, through connectCommand.
            Proximo->click();
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (voltar->isEnabled()) {
            voltar->click();
        }
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        // With 40 lessons End goes to position 39. With none the target would be -1, which the
        // test on BrowseTotal below keeps from being used.
        const std::int16_t target = key == Qt::Key_Home ? 0 : std::int16_t(BrowseTotal - 1);
        if (BrowseTotal > 0 && BrowsePosition != target) {
            // No button is clicked here, so the step needs its own runCommand to have its failures
            // handled.
            runCommand([this, target] {
                BrowsePosition = target;
                Listar();
            });
        }
        return true;
    }
    default:
        return false;
    }
}

void TForm9::keyPressEvent(QKeyEvent* event) {
    // A key held with Ctrl, Shift or Alt is not a paging key. What stepKey does not take goes to
    // QDialog, where Escape closes the window.
    if (event->modifiers() == Qt::NoModifier && stepKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees a key before the edit or button it was meant for, and true keeps it from getting there.
// Other keys reach the control as usual.
bool TForm9::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && stepKey(key->key())) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::array<QLineEdit*, 7> TForm9::lineEdits() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
}

void TForm9::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (activation_.isFreshActivation(this, event)) {
        // Called from an event and not from a connected signal, so the command guard is put on
        // here.
        runCommand([this] { FormActivate(); });
    }
}

void TForm9::FormActivate() {
    // countLessons also shows the first lesson, so a DaciloError while reading that record gives
    // this same message and closes the window.
    if (fails([this] { countLessons(); })) {
        showMessage(MsgKind::Error, QStringLiteral("Arquivo Dac001.dbx nao foi encontrado"), this);
        close();
    }
}

void TForm9::countLessons() {
    LessonFile lessons(dataDir_, LessonsFileName);
    {
        // The inner block ends the use of the file before Listar, further down, opens it again for
        // itself.
        OpenedFile opened(lessons);
        BrowseTotal = toI16(lessons.count());
        opened.close();
    }
    Label9->setText(QStringLiteral("Total de lições: ") + QString::number(BrowseTotal));
    Label9->setAccessibleName(Label9->text());
    if (BrowseTotal > 0) {
        // Each fresh activation starts again at the first lesson, wherever the user had paged to,
        // since the count may have changed.
        BrowsePosition = 0;
        Listar();
    } else {
        // An empty file is no error: the window stays open with both stepping buttons off, and the
        // paging keys then do nothing.
        voltar->setEnabled(false);
        Proximo->setEnabled(false);
    }
}

void TForm9::Listar() {
    LessonFile lessons(dataDir_, LessonsFileName);
    OpenedFile opened(lessons);
    // Read before any control is changed, so a read that throws leaves the previous lesson and
    // button states on show.
    const TLessonRec rec = lessons.readAt(BrowsePosition);
    Edit8->setText(QString::number(rec.Number));
    const auto edits = lineEdits();
    for (std::size_t n = 0; n < edits.size(); ++n) {
        edits[n]->setText(rec.Lines[n]);
    }
    // These two lines keep BrowsePosition between 0 and BrowseTotal - 1. With three lessons,
    // position 0 turns voltar off, position 1 leaves both on and position 2 turns Proximo off;
    // with one lesson both are off.
    voltar->setEnabled(BrowsePosition > 0);
    Proximo->setEnabled(BrowsePosition < BrowseTotal - 1);
    opened.close();
}

void TForm9::voltarClick() {
    BrowsePosition = addI16(BrowsePosition, -1);
    Listar();
}

void TForm9::ProximoClick() {
    BrowsePosition = addI16(BrowsePosition, 1);
    Listar();
}

void TForm9::sairClick() {
    close();
}

void TForm9::ImprimirClick() {
    if (fails([this] { printLesson(); })) {
        showWarning(QStringLiteral("Erro na Impressora"), this);
    }
}

// The printout is made from what the window shows, not from the file.
void TForm9::printLesson() {
    TextPrinter printer;
    printer.setFont(QStringLiteral("Courier New"), 8, true);
    printer.printLine(QStringLiteral("Belmorra"));
    printer.printLine(QStringLiteral("Dacilo 2.0 - Professional"));
    // Holds for all that follows, so the three blank lines are in the larger size as well.
    printer.setPointSize(16);
    for (int n = 0; n < 3; ++n) {
        printer.printLine(QString());
    }
    // For lesson 12 this prints "Licao: 12", the label's caption followed by the number.
    printer.printLine(Label8->text() + u' ' + Edit8->text());
    for (const QLineEdit* edit : lineEdits()) {
        printer.printLine(edit->text());
    }
    printer.end();
}

} // namespace dacilo
