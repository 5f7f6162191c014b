// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/report_window.h"

#include "data/record_file.h"
#include "progress/report.h"
#include "progress/report_print.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/maximize.h"
#include "toolkit/message_boxes.h"
#include "toolkit/text_printer.h"
#include "toolkit/text_view.h"
#include "toolkit/window_access.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dacilo {
namespace {

// Enter right after a name is typed closes the dialog before the folder under the name
// has been read. When its files come, the name completer would open its list over the
// report with no dialog under it, and the next click would only close that list. A list
// of a dialog that is not on screen is closed as it opens.
class CompleterListGuard final : public QObject {
public:
    explicit CompleterListGuard(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
            completer->popup()->installEventFilter(this);
        }
        connect(dialog, &QDialog::finished, this, [this] { closeLists(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !dialog_->isVisible()) {
            QMetaObject::invokeMethod(
                this, [this] { closeLists(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void closeLists() {
        if (dialog_->isVisible()) {
            return;
        }
        for (QCompleter* completer : dialog_->findChildren<QCompleter*>()) {
            completer->popup()->hide();
        }
    }

    QFileDialog* dialog_;
};

QFileDialog* reportFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("Dacilo 2.0 "));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    // One file type whose description is its mask, "*.rpt".
    dialog->setNameFilter(QStringLiteral("*.rpt (*.rpt)"));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    if (mode == QFileDialog::AcceptSave) {
        // The name is used as typed: no extension is added. Replacing an existing file
        // needs the student's yes to the dialog's own question.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(QString());
        dialog->setHistory({QStringLiteral("*.rpt")});
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    new CompleterListGuard(dialog);
    return dialog;
}

} // namespace

TForm11::TForm11(const QString& dataDir, QWidget* parent) : QDialog(parent), dataDir_(dataDir) {
    const QString caption = QStringLiteral("Relatorio                Dacilo 2.0  ");
    setWindowCaption(this, caption);
    // No minimize box.
    setWindowFlags(ResizableDialogFlags & ~Qt::WindowMinimizeButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BitBtn1 = pictureButton(QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir"), Panel1);
    BitBtn3 = pictureButton(QStyle::SP_DialogOpenButton, QStringLiteral("Abrir"), Panel1);
    f = pictureButton(QStyle::SP_DialogSaveButton, QStringLiteral("Salvar"), Panel1);
    BitBtn4 = pictureButton(QStyle::SP_DialogCloseButton, QStringLiteral("&Sair"), Panel1);
    setButtonStrip(Panel1, {BitBtn1, BitBtn3, f, BitBtn4});

    // The memo shows the report's lines as they are, read-only and never wrapped, and
    // paints only the lines in view, so that a report of 32,779 lines opens at once.
    Memo1 = new TextView(this);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont = lookFont(QStringLiteral("Courier New"), 13, FontStyle::Bold);
    memoFont.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(memoFont);
    setTextColour(Memo1, Qt::black, {QPalette::Text});
    Memo1->setAccessibleName(QStringLiteral("Relatorio"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Memo1, 1);
    nameControls({{Panel1, "Panel1"},
                  {BitBtn1, "BitBtn1"},
                  {BitBtn3, "BitBtn3"},
                  {f, "f"},
                  {BitBtn4, "BitBtn4"},
                  {Memo1, "Memo1"}});

    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm11::BitBtn1Click);
    connectCommand(BitBtn3, &QPushButton::clicked, this, &TForm11::BitBtn3Click);
    connectCommand(f, &QPushButton::clicked, this, &TForm11::fClick);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    resize(640, 480);
    openMaximized(this);
}

void TForm11::setReportLines(const QStringList& lines) {
    Memo1->setLines(lines);
}

// The reference leads to the memo's own list, so copy it if the old lines are still needed after
// setReportLines.
const QStringList& TForm11::reportLines() const {
    return Memo1->lines();
}

QFileDialog* TForm11::SaveDialog1() {
    if (!saveDialog_) {
        saveDialog_ = reportFileDialog(this, QFileDialog::AcceptSave);
    }
    return saveDialog_;
}

QFileDialog* TForm11::OpenDialog1() {
    if (!openDialog_) {
        openDialog_ = reportFileDialog(this, QFileDialog::AcceptOpen);
    }
    return openDialog_;
}

QString TForm11::askFileName(QFileDialog* dialog) {
    if (dialog->exec() != QDialog::Accepted) {
        return QString();
    }
    // An empty selection also gives an empty text here, so callers treat it like a cancelled
    // dialog.
    return dialog->selectedFiles().value(0);
}

void TForm11::BitBtn1Click() {
    // The braces matter: with round brackets this line would declare a function instead of a
    // printer.
    TextPrinter printer{QString()};
    printReport(printer, reportLines(), Memo1->font().family());
    printer.end();
}

void TForm11::BitBtn3Click() {
    const QString name = askFileName(OpenDialog1());
    if (name.isEmpty()) {
        return;
    }
    // The file is read completely before the memo is touched, so a failed read leaves the current
    // report in place.
    setReportLines(openReportFile(name));
}

void TForm11::fClick() {
    const QString name = askFileName(SaveDialog1());
    if (name.isEmpty()) {
        return;
    }
    // The dialog opens in the data folder: a report must not take a data file's place.
    const QString dataDir = dataDir_.isEmpty() ? QDir::currentPath() : dataDir_;
    // This comes after the dialog's own question, so a yes to replacing an existing file does not
    // get past it.
    if (isProgramFile(name, dataDir)) {
        showWarning(programFileRefusal(), this);
        return;
    }
    saveReportFile(name, reportLines());
}

} // namespace dacilo
