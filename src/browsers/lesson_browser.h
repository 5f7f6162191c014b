// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/activation_watch.h"
#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dacilo {

// "Consulta de lições": the lessons one at a time, stepped by their position in the
// lessons file, and a printout of the lesson on show. It only reads the lessons file.
class TForm9 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QString dataDir, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    // Counts the lessons and shows the first; when that fails the window tells that the
    // lessons file was not found and closes.
    void FormActivate();
    // Shows the record at BrowsePosition and sets the stepping buttons; throws when the
    // file cannot be read.
    void Listar();
    void voltarClick();
    void ProximoClick();
    void sairClick();
    // Prints what the window shows; any printer failure shows "Erro na Impressora".
    void ImprimirClick();
    // The paging keys: PageDown, Down and Right step like "Avancar", PageUp, Up and Left
    // like "Voltar", Home and End go to the first and the last lesson. True when the key
    // is one of them.
    bool stepKey(int key);
    void countLessons();
    void printLesson();
    std::array<QLineEdit*, 7> lineEdits() const;

    std::int16_t BrowseTotal = 0;
    std::int16_t BrowsePosition = 0;

    QFrame* Panel1 = nullptr;
    QToolButton* voltar = nullptr;
    QToolButton* Proximo = nullptr;
    QToolButton* sair = nullptr;
    QToolButton* Imprimir = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label9 = nullptr;

    QString dataDir_;
    ActivationWatch activation_;
};

} // namespace dacilo
