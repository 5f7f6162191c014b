// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace dacilo {

// Whether a screen reader (Orca) runs in the session, as the desktop's accessibility bus
// says it (org.a11y.Status.ScreenReaderEnabled of org.a11y.Bus on the session bus, which
// Orca sets when it starts and clears when it ends). Asked once, asynchronously, then
// followed through the bus's change signal; no answer means no screen reader.
class ScreenReaderWatch final : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderWatch(QObject* parent = nullptr);
    bool running() const { return running_; }

signals:
    void changed(bool running);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void set(bool running);
    bool running_ = false;
};

} // namespace dacilo
