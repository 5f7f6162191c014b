// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window_weak_keys.h"

#include "app/main_window.h"
#include "keystats/key_stats_follower.h"
#include "keystats/weak_keys_window.h"
#include "toolkit/command_guard.h"
#include "toolkit/message_boxes.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace dacilo {

WeakKeysHookup attachWeakKeys(TForm1* window) {
    WeakKeysHookup h;
    auto* follower = h.follower = new KeyStatsFollower(window);
    QObject::connect(window, &TForm1::lineStarted, follower, [window, follower](int lineNo) {
        if (lineNo == 1) {
            const PracticeValues& v = window->values();
            follower->begin(v.DataDir, v.CurrentStudentName, v.CurrentLesson);
        }
    });
    QObject::connect(window, &TForm1::typingChanged, follower, &KeyStatsFollower::typingChanged);
    QObject::connect(window, &TForm1::keyAnswered, follower, &KeyStatsFollower::key);
    QObject::connect(window, &TForm1::lessonFinished, follower, &KeyStatsFollower::finish);
    QObject::connect(follower, &KeyStatsFollower::failed, window, [window](const QString& message) {
        showWarning(QStringLiteral("As estatísticas das teclas desta lição não foram guardadas: ") +
                        message,
                    window);
    });

    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->menu() && menu->text() == QStringLiteral("Ferramentas")) {
            h.menuItem = menu->menu()->addAction(QStringLiteral("Teclas fracas"));
            h.menuItem->setObjectName(QStringLiteral("mTeclasFracas"));
            connectCommand(h.menuItem, &QAction::triggered, window, [window] {
                const PracticeValues& v = window->values();
                const QString student =
                    isPracticeAccount(v.CurrentStudentName) ? QString() : v.CurrentStudentName;
                WeakKeysWindow map(v.DataDir, student, window);
                map.exec();
            });
        }
    }
    return h;
}

} // namespace dacilo
