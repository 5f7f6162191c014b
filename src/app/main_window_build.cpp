// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, menus and panels, built once.
#include "app/main_window.h"
#include "app/main_window_weak_keys.h"

#include "keyboard/keyboard_guide.h"
#include "toolkit/bar_gauge.h"
#include "toolkit/box_gauge.h"
#include "toolkit/command_guard.h"
#include "toolkit/key_box.h"
#include "toolkit/line_label.h"
#include "toolkit/look.h"
#include "toolkit/stable_cell.h"
#include "toolkit/window_access.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace dacilo {
namespace {

// The widgets of one column of the gauges panel, one above the other, a pixel apart.
QVBoxLayout* stackedColumn(QWidget* column) {
    auto* layout = new QVBoxLayout(column);
    // Without this the style's default margins would take room from the panel, whose height is
    // fixed.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    return layout;
}

// A sunken panel whose border is drawn only by the repaints that reach it: a repaint
// inside the border (a blink of the cursor, a label's new text) leaves it as it is.
class BorderPanel final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override {
        // In an 800 by 41 panel with a one-pixel border the contents are 798 by 39 pixels from (1,
        // 1). A repaint from (20, 5) of size 10 by 20 lies inside and is skipped; one that starts
        // at row 0 is not contained and draws the frame.
        if (!contentsRect().contains(event->rect())) {
            QFrame::paintEvent(event);
        }
    }
};

QFrame* singleBorderPanel(QWidget* parent) {
    auto* panel = new BorderPanel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame width moves contentsRect in by one pixel on each side, and BorderPanel compares
    // the repaints with that rectangle.
    panel->setLineWidth(1);
    return panel;
}

// A panel that shows a caption: a label with a single border. A screen reader reads the
// caption, whatever it is at the moment: the accessible name is left to Qt, which takes
// the label's text; panels whose text changes carry their fixed title as description.
QLabel* captionPanel(const QString& caption, QWidget* parent, QLabel* label = nullptr) {
    // A caller that needs a subclass, such as LineLabel, passes a label already made with its
    // parent; the parent argument is then not used.
    if (!label) {
        label = new QLabel(parent);
    }
    label->setText(caption);
    // Names typed by users are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Called from the constructor, either by the splash after its first paint or directly. The panels
// are made by the build methods and then stacked here from top to bottom. The timers are created
// but not started; StartTypingState does that.
void TForm1::buildWindow() {
    setFont(lookFont(QStringLiteral("Courier New"), 16));
    setTextColour(this, Qt::blue, {QPalette::WindowText, QPalette::Text});

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    // The layout keeps the menu bar above its other contents, so it needs no place in the column
    // below.
    window->setMenuBar(menuBar_);
    // A set central_ also tells the constructor that the window is built: it calls buildWindow
    // after the splash when this is still null.
    auto* central = central_ = new QWidget(this);
    window->addWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The toolbar must come before the menus and the keyboard guide, because it makes txtLetra,
    // which both of them use. The menus in turn make actions that the typing states switch.
    buildToolbar();
    buildMenus();
    buildStatistics();
    buildInformationBar();
    buildLessonPanel();
    // The panels were made as children of the window; adding them to this layout moves them under
    // the central widget.
    column->addWidget(Panel1);
    column->addWidget(Panel3);
    column->addWidget(Panel16);
    column->addWidget(pLicao);
    // The four panels above have fixed heights, 41 + 105 + 41 + 227 = 414 pixels, and the stretch
    // of 1 gives the guide the height that is left.
    column->addWidget(Keyboard = new KeyboardGuide(txtLetra, values_, central), 1);
    // Each stop of typing (a login, a pause, the end of a lesson) changes what to do next.
    connect(this, &TForm1::typingChanged, Keyboard, [this](bool typing) {
        if (!typing) {
            Keyboard->showGuidance();
        }
    });
    attachWeakKeys(this);

    // Two separate paces while typing, four ticks a second here and one a second for Timer2.
    // StartTypingState starts them together, and StopTypingState and an accepted close stop them
    // together.
    Timer1 = new QTimer(this);
    Timer1->setInterval(250);
    connectCommand(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    // Qt does not fire a timer again while its own handler is still running (in the
    // nested loop of a stop box, say), so a failing tick shows one box, not a pile.
    connectCommand(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
}

// Makes the hidden-looking key box and the seven buttons in one row. The buttons are told apart by
// their captions and handlers, as some member names, such as Button6, say nothing of the command.
void TForm1::buildToolbar() {
    Panel1 = singleBorderPanel(this);
    Panel1->setFixedHeight(41);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    txtLetra = new KeyBox(Panel1);
    // One pixel rather than hidden, since Qt gives the keyboard focus to no hidden widget. It
    // stays disabled until StartTypingState enables it and hands it the focus.
    txtLetra->setFixedSize(1, 1);
    txtLetra->setFrame(false);
    txtLetra->setEnabled(false);
    txtLetra->setAccessibleName(QStringLiteral("Teclado"));
    // The key box takes a callback and not a signal connection, so runCommand is called here by
    // hand. The key is passed on by reference, which lets txtLetraKeyPress change it for the key
    // box.
    txtLetra->setKeyHandler([this](QChar& key) { runCommand([&] { txtLetraKeyPress(key); }); });
    row->addWidget(txtLetra);

    QFont buttonFont = lookFont(QStringLiteral("Arial Black"), 13, FontStyle::Italic);
    buttonFont.setWeight(QFont::Black);
    // Appends to the row, so the order of the calls below is the order on screen from left to
    // right. The lambda captures locals by reference and must not outlive this method.
    auto makeButton = [&](const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, Panel1);
        b->setFont(buttonFont);
        setTextColour(b, Qt::black, {QPalette::WindowText, QPalette::Text});
        setHint(b, hint);
        b->setAccessibleName(caption);
        // Tab reaches the buttons outside a lesson; a click never takes the focus.
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumWidth(90);
        row->addWidget(b);
        return b;
    };
    Button1 = makeButton(QStringLiteral("Novo"), QStringLiteral("Inserir nome|"));
    bAbrir = makeButton(QStringLiteral("Abrir"), QStringLiteral("Selecionar o nome|"));
    bIniciar = makeButton(QStringLiteral("Iniciar"), QStringLiteral("Iniciar"));
    bPausar = makeButton(QStringLiteral("Pause"), QStringLiteral("Pausar"));
    b_Relat = makeButton(QStringLiteral("Pesquisa"), QStringLiteral("Pesquisar os resultados"));
    Button6 = makeButton(QStringLiteral("Ajuda"), QStringLiteral("Executar ajuda"));
    Button7 = makeButton(QStringLiteral("Sair"), QStringLiteral("Sair do Dacilo"));
    // Takes the spare width at the right, so that the buttons stay together at the left.
    row->addStretch(1);
    // StopTypingState later enables Iniciar, StartTypingState enables Pause, and Pesquisa also
    // needs an opened student that is not a practice account.
    bIniciar->setEnabled(false);
    bPausar->setEnabled(false);
    b_Relat->setEnabled(false);

    // Each button shares its handler with a menu item made in buildMenus, as Button1 does with
    // Continuar1. Where a command depends on the typing state, the button and its item must be
    // switched together.
    connectCommand(Button1, &QPushButton::clicked, this, &TForm1::MagicButton3Click);
    connectCommand(bAbrir, &QPushButton::clicked, this, &TForm1::bAbrirClick);
    connectCommand(bIniciar, &QPushButton::clicked, this, &TForm1::BIniciarClick);
    connectCommand(bPausar, &QPushButton::clicked, this, &TForm1::BPausarClick);
    connectCommand(b_Relat, &QPushButton::clicked, this, &TForm1::B_RelatClick);
    connectCommand(Button6, &QPushButton::clicked, this, &TForm1::bAjudaClick);
    connectCommand(Button7, &QPushButton::clicked, this, &TForm1::mSairClick);
}

// Makes the menus and the actions in them, after buildToolbar, since it hands the repeat shortcut
// to txtLetra. That shortcut is read back from mRepetir, so it must be set on the action first.
void TForm1::buildMenus() {
    // A null handler leaves the action unconnected, which suits the checkable items: their tick is
    // read or followed elsewhere.
    auto item = [&](QMenu* menu, const QString& caption, void (TForm1::*handler)()) {
        QAction* a = menu->addAction(caption);
        if (handler) {
            connectCommand(a, &QAction::triggered, this, handler);
        }
        return a;
    };

    // The menu bar would otherwise inherit the large Courier New set on the window.
    menuBar()->setFont(QApplication::font());
    QMenu* usuario = menuBar()->addMenu(QStringLiteral("Usuario"));
    mAbrir = item(usuario, QStringLiteral("&Abrir (Selecionar usuário)"), &TForm1::bAbrirClick);
    Continuar1 = item(usuario, QStringLiteral("&Novos (Incluir novos usuários)"),
                      &TForm1::MagicButton3Click);
    Remover = item(usuario, QStringLiteral("&Remover (Excluir usuários)"), &TForm1::RemoverClick);
    usuario->addSeparator();
    mSair = item(usuario, QStringLiteral("&Sair"), &TForm1::mSairClick);

    QMenu* comandos = menuBar()->addMenu(QStringLiteral("Comandos"));
    mIniciar = item(comandos, QStringLiteral("Iniciar"), &TForm1::BIniciarClick);
    comandos->addSeparator();
    mPausar = item(comandos, QStringLiteral("Pausar"), &TForm1::BPausarClick);
    // These match the disabled buttons of the toolbar, so that no command can be reached from the
    // menu while its button is off.
    mIniciar->setEnabled(false);
    mPausar->setEnabled(false);

    QMenu* som = menuBar()->addMenu(QStringLiteral("Som"));
    // A checkable item toggles its own tick when chosen.
    mLigado = item(som, QStringLiteral("Ligado"), nullptr);
    mLigado->setCheckable(true);
    // Nothing is connected to this tick: SoundBeep looks at it each time, so a change counts from
    // the next beep.
    mLigado->setChecked(true);
    // The lesson spoken, for a pupil who cannot see the screen; off unless asked for.
    mVoz = item(som, QStringLiteral("Voz"), nullptr);
    // mVoz, mRepetir and Turma get their object names in this method, because the list in
    // nameWindowControls does not hold them.
    mVoz->setObjectName(QStringLiteral("mVoz"));
    mVoz->setCheckable(true);
    // Connected to toggled and not to triggered, since the constructor ticks the item with
    // setChecked when the voice is asked for, and that emits toggled alone.
    connectCommand(mVoz, &QAction::toggled, this, [this] { applyVoice(); });
    mRepetir = item(som, QStringLiteral("Repetir a tecla"), &TForm1::mRepetirClick);
    mRepetir->setObjectName(QStringLiteral("mRepetir"));
    // F2 anywhere in the window, the key box included.
    mRepetir->setShortcut(QKeySequence(Qt::Key_F2));
    mRepetir->setShortcutContext(Qt::WindowShortcut);
    // Attaches the action to the window too, so that its shortcut does not depend on the menu
    // alone.
    addAction(mRepetir);
    // The key box keeps every other shortcut from a running lesson.
    txtLetra->setPassingShortcuts({mRepetir->shortcut()});

    QMenu* ferramentas = menuBar()->addMenu(QStringLiteral("Ferramentas"));
    mRelatorio = item(ferramentas, QStringLiteral("Pesquisa"), &TForm1::B_RelatClick);
    // Off at the start like b_Relat, and switched along with it by the typing states.
    mRelatorio->setEnabled(false);
    Lies1 = item(ferramentas, QStringLiteral("Lições (Consulta)"), &TForm1::Lies1Click);
    Nveis1 = item(ferramentas, QStringLiteral("Níveis (Consulta)"), &TForm1::Nveis1Click);
    Recordes = item(ferramentas, QStringLiteral("Recordes (Os melhores)"), &TForm1::RecordesClick);
    Turma = item(ferramentas, QStringLiteral("Turma"), &TForm1::TurmaClick);
    Turma->setObjectName(QStringLiteral("Turma"));

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Ajuda"));
    Contedo1 = item(ajuda, QStringLiteral("Conteúdo"), &TForm1::bAjudaClick);
    Sobre1 = item(ajuda, QStringLiteral("Sobre"), &TForm1::Sobre1Click);

    // F10 opens the first menu, as on every desktop; the arrow keys walk the menus and
    // Escape leaves them.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // The menu pointer is captured by value because the local variable is gone when F10 is
    // pressed; the menu itself belongs to the menu bar and lives on.
    connectCommand(f10, &QShortcut::activated, this,
                   [this, usuario] { menuBar()->setActiveAction(usuario->menuAction()); });
}

// Lays out a grid of four columns, with a header in row 0 and its figures in row 1. The labels
// start empty here and are filled later.
void TForm1::buildStatistics() {
    // The live figures change every second: the speed and the columns of the accuracy
    // and the time each sit in a cell of their own, so that a new figure lays the window
    // out again only when it changes the size hints of its column.
    Panel3 = singleBorderPanel(this);
    // With a one-pixel frame and margins of 2, 99 pixels remain inside; the header takes 24 and
    // the spacing 2, which leaves 73 for the figures.
    Panel3->setFixedHeight(105);
    auto* grid = new QGridLayout(Panel3);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);

    const QFont headerFont = lookFont(QStringLiteral("Times New Roman"), 16, FontStyle::Bold);
    // Gives the four columns the same header look. The caller keeps the pointer and places the
    // label in the grid itself.
    auto header = [&](const QString& caption, const QString& hint) {
        QLabel* h = captionPanel(caption, Panel3);
        h->setFont(headerFont);
        setTextColour(h, Qt::black, {QPalette::WindowText, QPalette::Text});
        setHint(h, hint);
        h->setFixedHeight(24);
        return h;
    };

    // Speed
    Panel7 = header(QStringLiteral("Velocidade"),
                    QStringLiteral("Velocidade média em teclas por minuto|"));
    // The label is made here as a LineLabel and handed over, so captionPanel dresses it instead of
    // making a plain QLabel.
    pVel = captionPanel(QString(), Panel3, new LineLabel(Panel3));
    pVel->setFont(lookFont(QStringLiteral("Verdana"), 48, FontStyle::Bold | FontStyle::Italic));
    setTextColour(pVel, QColor(0, 255, 0), {QPalette::WindowText, QPalette::Text});
    setBackground(pVel, Qt::black);
    setHint(pVel, QStringLiteral("Velocidade média em teclas por minuto|"));
    pVel->setAccessibleDescription(QStringLiteral("Velocidade"));
    grid->addWidget(Panel7, 0, 0);
    grid->addWidget(new StableCell(pVel, Panel3), 1, 0);

    // Accuracy
    Panel9 = header(QStringLiteral("Precisão"), QStringLiteral("Mostra porcentagem de acertos|"));
    // A plain holder that makes one grid cell of three widgets, so that a single StableCell can
    // wrap them.
    auto* accuracy = new QWidget(Panel3);
    QVBoxLayout* accuracyColumn = stackedColumn(accuracy);
    gAcertos = new BoxGauge(11, accuracy);
    gAcertos->setAccessibleName(QStringLiteral("Precisão"));
    setHint(gAcertos, QStringLiteral("Mostra porcentagem de acertos|"));
    gAcertos->setFixedHeight(18);
    lblAcertos = new LineLabel(accuracy);
    lblAcertos->setFont(lookFont(QStringLiteral("Courier New"), 13, FontStyle::Bold));
    setTextColour(lblAcertos, Qt::black, {QPalette::WindowText, QPalette::Text});
    lblAcertos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAcertos->setAccessibleDescription(QStringLiteral("Precisão"));
    PNivel = captionPanel(QString(), accuracy);
    PNivel->setFont(lookFont(QStringLiteral("Courier New"), 16, FontStyle::Bold));
    setHint(PNivel, QStringLiteral("Nível do aluno|"));
    PNivel->setAccessibleDescription(QStringLiteral("Nível"));
    // The accuracy text above its gauge, the level name below them.
    accuracyColumn->addWidget(lblAcertos);
    accuracyColumn->addWidget(gAcertos);
    // The stretch gives the level name the height left over by the accuracy text and the 18-pixel
    // gauge.
    accuracyColumn->addWidget(PNivel, 1);
    grid->addWidget(Panel9, 0, 1);
    grid->addWidget(new StableCell(accuracy, Panel3), 1, 1);

    // Time
    Panel10 = header(QStringLiteral("Duração"), QStringLiteral("Duração da lição|"));
    auto* time = new QWidget(Panel3);
    QVBoxLayout* timeColumn = stackedColumn(time);
    PTempo = captionPanel(QString(), time, new LineLabel(time));
    PTempo->setFont(
        lookFont(QStringLiteral("Courier New"), 19, FontStyle::Bold | FontStyle::Italic));
    setTextColour(PTempo, QColor(0, 255, 0), {QPalette::WindowText, QPalette::Text});
    setBackground(PTempo, Qt::black);
    PTempo->setAccessibleDescription(QStringLiteral("Duração"));
    Gseg = new BarGauge(Qt::yellow, Qt::black, time);
    // One step for each second of a minute.
    Gseg->setRange(0, 60);
    Gseg->setValue(0);
    Gseg->setFixedHeight(14);
    Gseg->setAccessibleName(QStringLiteral("Segundos"));
    // The stretch goes to the time text, while the gauge below keeps its 14 pixels.
    timeColumn->addWidget(PTempo, 1);
    timeColumn->addWidget(Gseg);
    grid->addWidget(Panel10, 0, 2);
    grid->addWidget(new StableCell(time, Panel3), 1, 2);

    // Requirements
    Panel14 =
        header(QStringLiteral("Exigências"), QStringLiteral("Condição mínima para aprovação|"));
    Panel15 = singleBorderPanel(Panel3);
    auto* req = new QGridLayout(Panel15);
    req->setContentsMargins(6, 2, 6, 2);
    // The two captions never change, so no member keeps them; Panel15 owns them.
    auto* speedCaption = new QLabel(QStringLiteral("Velocidade:"), Panel15);
    auto* precisionCaption = new QLabel(QStringLiteral("Precisão:"), Panel15);
    Exi_Vel = new QLabel(Panel15);
    Exi_Pre = new QLabel(Panel15);
    Exi_Vel->setAccessibleDescription(QStringLiteral("Velocidade exigida"));
    Exi_Pre->setAccessibleDescription(QStringLiteral("Precisão exigida"));
    req->addWidget(speedCaption, 0, 0);
    req->addWidget(Exi_Vel, 0, 1);
    req->addWidget(precisionCaption, 1, 0);
    req->addWidget(Exi_Pre, 1, 1);
    grid->addWidget(Panel14, 0, 3);
    // No StableCell here: the requirements are not among the figures that change every second.
    grid->addWidget(Panel15, 1, 3);

    // Equal stretch shares the spare width evenly among the columns, and the row stretch sends
    // spare height to the figures instead of the headers.
    for (int c = 0; c < 4; ++c) {
        grid->setColumnStretch(c, 1);
    }
    grid->setRowStretch(1, 1);
}

// Makes the lesson, name and date panels, empty at first; FormActivate writes the date once the
// window is built.
void TForm1::buildInformationBar() {
    Panel16 = singleBorderPanel(this);
    Panel16->setFixedHeight(41);
    auto* row = new QHBoxLayout(Panel16);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // The caption is not shown: it becomes the accessible description, which says what the
    // changing text stands for.
    auto makePanel = [&](const QString& hint, const QString& caption) {
        QLabel* p = captionPanel(QString(), Panel16);
        setHint(p, hint);
        p->setAccessibleDescription(caption);
        row->addWidget(p, 1);
        return p;
    };
    P_licao = makePanel(QStringLiteral("Lição atual|"), QStringLiteral("Lição"));
    P_Name = makePanel(QStringLiteral("Nome do aluno|"), QStringLiteral("Nome"));
    PData = makePanel(QStringLiteral("Data atual"), QStringLiteral("Data"));
    // Index 1 is the second panel added, the student's name, so the widths go 1 : 2 : 1, about
    // 200, 400 and 200 pixels out of 800. A panel added before it would shift the index.
    row->setStretch(1, 2);
}

// Places its labels by hand and has no layout, since the copy line and the cursor share one row
// and each label is resized to its text.
void TForm1::buildLessonPanel() {
    pLicao = singleBorderPanel(this);
    pLicao->setFixedHeight(227);
    setTextColour(pLicao, Qt::blue, {QPalette::WindowText, QPalette::Text});
    setBackground(pLicao, Qt::black);
    const QFont lineFont = lookFont(QStringLiteral("Courier New"), 16);
    // Makes a LineLabel unless the caller brings its own label, as is done for the cursor. The
    // left edge is the same for each label, so the copied text starts right below the start of the
    // line above it.
    auto makeLabel = [&](int top, const QColor& colour, QLabel* l = nullptr) {
        if (!l) {
            l = new LineLabel(pLicao);
        }
        l->setFont(lineFont);
        // setAutoSizedText makes the label exactly as wide as its text; a margin or an indent
        // would push the end of the text out of it.
        l->setMargin(0);
        l->setIndent(0);
        l->setTextFormat(Qt::PlainText);
        setTextColour(l, colour, {QPalette::WindowText, QPalette::Text});
        l->move(8, top);
        // Comes after setFont, because the size is measured with the label's own font. Empty text
        // gives width 0 but the full line height.
        setAutoSizedText(l, QString());
        return l;
    };
    lblLine[1] = makeLabel(8, QColor(0, 255, 0));
    lblCopy1 = makeLabel(32, Qt::yellow);
    lblCursor = new BlinkingLabel(pLicao);
    // The returned pointer is the one passed in, so it is not needed. Made after lblCopy1, the
    // cursor lies above it where they overlap.
    makeLabel(32, Qt::yellow, lblCursor);
    QFont cursorFont = lineFont;
    cursorFont.setBold(true);
    // The label was sized with the plain font, but StartTypingState measures it again when it sets
    // the underscore.
    lblCursor->setFont(cursorFont);
    for (int k = 2; k <= 7; ++k) {
        lblLine[k] = makeLabel(56 + 24 * (k - 2), Qt::blue);
    }
    for (int k = 1; k <= 7; ++k) {
        lblLine[k]->setAccessibleDescription(QStringLiteral("Linha %1").arg(k));
    }
    lblCopy1->setAccessibleDescription(QStringLiteral("Cópia"));
    lblCursor->setAccessibleDescription(QStringLiteral("Cursor"));
}

// Called by the constructor after buildWindow, since the list copies the pointers as they are at
// that moment. A control missing from it must be named elsewhere, as buildMenus does for three
// actions.
void TForm1::nameWindowControls() {
    nameControls({{Panel1, "Panel1"},
                  {txtLetra, "txtLetra"},
                  {Button1, "Button1"},
                  {bAbrir, "bAbrir"},
                  {bIniciar, "bIniciar"},
                  {bPausar, "bPausar"},
                  {b_Relat, "b_Relat"},
                  {Button6, "Button6"},
                  {Button7, "Button7"},
                  {mAbrir, "mAbrir"},
                  {Continuar1, "Continuar1"},
                  {Remover, "Remover"},
                  {mSair, "mSair"},
                  {mIniciar, "mIniciar"},
                  {mPausar, "mPausar"},
                  {mLigado, "mLigado"},
                  {mRelatorio, "mRelatorio"},
                  {Lies1, "Lies1"},
                  {Nveis1, "Nveis1"},
                  {Recordes, "Recordes"},
                  {Contedo1, "Contedo1"},
                  {Sobre1, "Sobre1"},
                  {Panel3, "Panel3"},
                  {Panel7, "Panel7"},
                  {pVel, "pVel"},
                  {Panel9, "Panel9"},
                  {lblAcertos, "lblAcertos"},
                  {gAcertos, "gAcertos"},
                  {PNivel, "PNivel"},
                  {Panel10, "Panel10"},
                  {PTempo, "PTempo"},
                  {Gseg, "Gseg"},
                  {Panel14, "Panel14"},
                  {Panel15, "Panel15"},
                  {Exi_Vel, "Exi_Vel"},
                  {Exi_Pre, "Exi_Pre"},
                  {Panel16, "Panel16"},
                  {P_licao, "P_licao"},
                  {P_Name, "P_Name"},
                  {PData, "PData"},
                  {pLicao, "pLicao"},
                  {lblCopy1, "lblCopy1"},
                  {lblCursor, "lblCursor"},
                  {Keyboard, "Keyboard"},
                  {Timer1, "Timer1"},
                  {Timer2, "Timer2"}});
    // The lines of the lesson are lblLine1 .. lblLine7.
    for (int k = 1; k <= 7; ++k) {
        lblLine[std::size_t(k)]->setObjectName(QStringLiteral("lblLine%1").arg(k));
    }
}

} // namespace dacilo
