// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/screen_reader_watch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace dacilo {
namespace {

// Keeps one flag in step with a property on the session bus. The constructor subscribes to changes
// and then asks for the current value without blocking; the reply and the later signals both end
// in set(), which alone changes the flag and announces it.
const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
const QString Property = QStringLiteral("ScreenReaderEnabled");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

ScreenReaderWatch::ScreenReaderWatch(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the flag stays false for good.
    if (!bus.isConnected()) {
        return;
    }
    // Subscribing comes before asking, so a change made while the reply is on its way is not
    // missed.
    bus.connect(BusService, BusPath, Properties, QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage get =
        QDBusMessage::createMethodCall(BusService, BusPath, Properties, QStringLiteral("Get"));
    get << StatusInterface << Property;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (!reply.isError()) {
            set(reply.value().variant().toBool());
        }
        // The watcher is still emitting its signal here, so it must be deleted later, not at once.
        w->deleteLater();
    });
}

void ScreenReaderWatch::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList&) {
    // The signal also carries properties of other interfaces, which are ignored.
    if (interface == StatusInterface && changed.contains(Property)) {
        set(changed.value(Property).toBool());
    }
}

void ScreenReaderWatch::set(bool running) {
    // A first reply of false emits nothing, as the flag starts false.
    if (running != running_) {
        running_ = running;
        emit changed(running);
    }
}

} // namespace dacilo
