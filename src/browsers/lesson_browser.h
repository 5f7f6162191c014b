#pragma once

#include "toolkit/activation_watch.h"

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

    std::int16_t BrowseTotal = 0;
    std::int16_t BrowsePosition = 0;

    QFrame* Panel1;
    QToolButton* voltar;
    QToolButton* Proximo;
    QToolButton* sair;
    QToolButton* Imprimir;
    QLabel* Label8;
    QLineEdit* Edit8;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLabel* Label9;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The paging keys: PageDown, Down and Right step like "Avancar", PageUp, Up and Left
    // like "Voltar", Home and End go to the first and the last lesson. True when the key
    // is one of them.
    bool stepKey(int key);
    void countLessons();
    void printLesson();
    std::array<QLineEdit*, 7> lineEdits() const;

    QString dataDir_;
    ActivationWatch activation_;
};

} // namespace dacilo
