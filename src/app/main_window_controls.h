// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/bar_gauge.h"
#include "toolkit/blinking_label.h"

#include <array>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace dacilo {

class BoxGauge;
class KeyBox;
class KeyboardGuide;

// The main window's controls under their names: toolbar, menu items, live statistics,
// information bar, lesson panel, keyboard and timers. The window holds them as a private
// base, the way a form designed apart is held, so that none is in the open; each has its
// member name as object name, by which tests find it.
struct MainWindowControls {
    QFrame* Panel1 = nullptr;
    KeyBox* txtLetra = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* bAbrir = nullptr;
    QPushButton* bIniciar = nullptr;
    QPushButton* bPausar = nullptr;
    QPushButton* b_Relat = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;

    QAction* mAbrir = nullptr;
    QAction* Continuar1 = nullptr;
    QAction* Remover = nullptr;
    QAction* mSair = nullptr;
    QAction* mIniciar = nullptr;
    QAction* mPausar = nullptr;
    QAction* mLigado = nullptr;
    QAction* mVoz = nullptr;
    QAction* mRepetir = nullptr;
    QAction* mRelatorio = nullptr;
    QAction* Lies1 = nullptr;
    QAction* Nveis1 = nullptr;
    QAction* Recordes = nullptr;
    QAction* Turma = nullptr;
    QAction* Contedo1 = nullptr;
    QAction* Sobre1 = nullptr;

    QFrame* Panel3 = nullptr;
    QLabel* Panel7 = nullptr;
    QLabel* pVel = nullptr;
    QLabel* Panel9 = nullptr;
    QLabel* lblAcertos = nullptr;
    BoxGauge* gAcertos = nullptr;
    QLabel* PNivel = nullptr;
    QLabel* Panel10 = nullptr;
    QLabel* PTempo = nullptr;
    BarGauge* Gseg = nullptr;
    QLabel* Panel14 = nullptr;
    QFrame* Panel15 = nullptr;
    QLabel* Exi_Vel = nullptr;
    QLabel* Exi_Pre = nullptr;

    QFrame* Panel16 = nullptr;
    QLabel* P_licao = nullptr;
    QLabel* P_Name = nullptr;
    QLabel* PData = nullptr;

    QFrame* pLicao = nullptr;
    std::array<QLabel*, 8> lblLine{}; // lblLine[1] .. lblLine[7]; [0] unused
    QLabel* lblCopy1 = nullptr;
    // The cursor blinks by lighting and putting out its caption; the label stays shown.
    BlinkingLabel* lblCursor = nullptr;
    // The ABNT2 keyboard under the lesson panel, showing the way to the next key.
    KeyboardGuide* Keyboard = nullptr;

    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
};

} // namespace dacilo
