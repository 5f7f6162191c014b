// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the start-up probes: the moment a window is first painted, and the resident
// memory of the process, written to standard output for the benchmark that started it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace probe {

inline long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// CPU time of the whole process (all its threads, the X connection's reader included).
inline long long processCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// One line to the benchmark that started the probe, written at once.
template <class... Args> void tell(const char* format, Args... args) {
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
}

// Ends a probe that waits for events which never come (a key lost, a window that never
// took the focus): "-1" tells the benchmark that the round failed.
inline void giveUpAfter(int ms) {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] {
        tell("-1");
        _exit(1);
    });
    timer->start(ms);
}

// VmRSS of this process in KiB. With DACILO_PROBE_SMAPS naming a file, the process's
// memory map with each mapping's resident size (/proc/self/smaps) is copied there first,
// for the breakdown of where the memory goes.
inline long long residentKiB() {
    if (const QString smaps = qEnvironmentVariable("DACILO_PROBE_SMAPS"); !smaps.isEmpty()) {
        QFile from(QStringLiteral("/proc/self/smaps"));
        QFile to(smaps);
        if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly)) {
            to.write(from.readAll()); // sized 0 by /proc: read, not copied
        }
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// Writes the time of the first paint in a window that `accept` picks (the window itself
// or a widget on it) and ends the process there, without running anything after it.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(std::function<bool(QWidget*)> accept) : accept_(std::move(accept)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (accept_(w->window())) {
                std::printf("%lld\n", monotonicNs());
                std::fflush(stdout);
                _exit(0);
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> accept_;
};

} // namespace probe
