// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/help_viewer.h"

#include "toolkit/message_boxes.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace dacilo {
namespace {
// Shows an HTML help file in a non-modal dialog that the program shares through this pointer.
// showHelp finds the file, reuses or replaces the dialog, loads the text, and only then records
// the dialog, shows it and moves to the topic. The dialog deletes itself when closed, which clears
// the pointer, so current() then returns null.
QPointer<HelpViewer> openViewer;
const QString HelpFileName = QStringLiteral("AJUDA.hlp");
} // namespace

HelpViewer::HelpViewer(QWidget* owner) : QDialog(owner), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Ajuda do Dacilo 2.0"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    browser_->setAccessibleName(QStringLiteral("Ajuda"));
    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 520);
}

QString HelpViewer::findHelpFile(const QString& dataDir) {
    const QDir dir(dataDir);
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable);
    // The first name equal but for case wins, so "ajuda.HLP" is found too; the path keeps the
    // spelling on disk.
    for (const QString& name : names) {
        if (name.compare(HelpFileName, Qt::CaseInsensitive) == 0) {
            return dir.filePath(name);
        }
    }
    return {};
}

bool HelpViewer::load(const QString& fileName) {
    QFile file(fileName);
    // Returning before the browser is touched leaves a reused viewer with its former text and
    // name.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    browser_->setHtml(QString::fromUtf8(file.readAll()));
    fileName_ = fileName;
    return true;
}

void HelpViewer::goTo(const QString& topic) {
    topic_ = topic;
    if (topic.isEmpty()) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->ensureCursorVisible();
    } else {
        browser_->scrollToAnchor(topic);
    }
}

HelpViewer* HelpViewer::current() {
    return openViewer.data();
}

HelpViewer* HelpViewer::showHelp(QWidget* owner, const QString& dataDir, const QString& topic) {
    const QString fileName = findHelpFile(dataDir);
    HelpViewer* viewer = openViewer.data();
    // A viewer that belongs to another window may be blocked by the modal window that
    // asks for help now: the help then opens anew under the window that asks.
    if (viewer && viewer->parentWidget() != owner) {
        // Deleting clears `openViewer`, which the failure branch below relies on to tell a new
        // viewer from a reused one.
        delete viewer;
        viewer = nullptr;
    }
    if (!viewer) {
        viewer = new HelpViewer(owner);
    }
    if (fileName.isEmpty() || !viewer->load(fileName)) {
        // With `openViewer` null, the viewer was made in this call and has not been shown, so it
        // goes; a reused one is still recorded and stays open.
        if (!openViewer) {
            delete viewer;
        }
        showMessage(MsgKind::Error,
                    QStringLiteral("Não foi possível abrir o arquivo de ajuda %1 em %2.")
                        .arg(HelpFileName, QDir::toNativeSeparators(dataDir)),
                    owner);
        return nullptr;
    }
    openViewer = viewer;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    viewer->goTo(topic);
    return viewer;
}

} // namespace dacilo
