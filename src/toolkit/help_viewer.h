// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace dacilo {

// The help viewer: a window over the help file "AJUDA.hlp" (an HTML document whose
// topics are anchors named by their context string) found in the data directory
// without regard to case. One viewer serves the whole program.
class HelpViewer final : public QDialog {
    Q_OBJECT
public:
    // Opens the help file at its contents, or at the topic when one is named. A
    // missing file is reported here and nullptr comes back; the program goes on.
    static HelpViewer* showHelp(QWidget* owner, const QString& dataDir,
                                const QString& topic = QString());
    // The viewer now open, if any.
    static HelpViewer* current();
    // The help file's path in dataDir, or an empty text when there is none.
    static QString findHelpFile(const QString& dataDir);

    QString fileName() const { return fileName_; }
    QString topic() const { return topic_; }
    QTextBrowser* browser() const { return browser_; }

private:
    explicit HelpViewer(QWidget* owner);
    bool load(const QString& fileName);
    void goTo(const QString& topic);

    QTextBrowser* browser_ = nullptr;
    QString fileName_;
    QString topic_;
};

} // namespace dacilo
