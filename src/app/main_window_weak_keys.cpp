// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window_weak_keys.h"

#include "app/main_window.h"
#include "keyboard/keyboard_guide.h"
#include "keystats/key_stats_follower.h"
#include "keystats/reforco.h"
#include "keystats/weak_keys_window.h"
#include "toolkit/command_guard.h"
#include "toolkit/message_boxes.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <memory>

namespace dacilo {

// Puts an extra exercise on the seven lesson lines and starts typing, taking over the part
// SelectLesson plays for an ordinary lesson. Nobody logged in, or the practice account, gets a
// message, and the running state stays untouched. The starting flag is shared with the lineStarted
// handler in attachWeakKeys and must be true only while SetUpLine runs.
void startReforco(TForm1* window, KeyStatsFollower* follower, bool& starting, std::uint32_t seed) {
    PracticeValues& v = window->values();
    if (v.CurrentStudentName.isEmpty() || isPracticeAccount(v.CurrentStudentName)) {
        showInformation(QStringLiteral("O Reforço é feito das lições e dos erros de um aluno: "
                                       "abra primeiro o seu usuário."),
                        window);
        return;
    }
    const ReforcoText r = reforcoFor(v.DataDir, v.CurrentStudentName, seed);
    for (int k = 1; k <= 7; ++k) {
        // The labels count from 1 and the text from 0: lblLine[1] takes r.lines[0], lblLine[7]
        // takes r.lines[6].
        TForm1::setAutoSizedText(window->lblLine[std::size_t(k)], r.lines[std::size_t(k - 1)]);
    }
    // Must come before SetUpLine, whose lineStarted signal makes the follower begin its record.
    follower->nextIsReforco(r.seed);
    v.LineNo = 1;
    // Otherwise Iniciar, pressed after a pause, would call SelectLesson and replace these lines.
    v.NeedsLesson = false;
    window->ResetLineColours();
    starting = true;
    try {
        window->SetUpLine();
    } catch (...) {
        // A flag left true would mark the next ordinary lesson as an extra exercise, and its end
        // would be classified instead of recorded.
        starting = false;
        throw;
    }
    starting = false;
    window->ShowRequirements();
    window->ResetStatistics();
    window->P_licao->setText(QStringLiteral("Reforço (semente %1)").arg(r.seed));
    window->StartTypingState();
}

namespace {

// Keeps the overlay on the whole of the keyboard under it.
class CoverFilter final : public QObject {
public:
    // The cover owns the filter, so both go together.
    CoverFilter(QWidget* covered, QWidget* cover) : QObject(cover), cover_(cover) {
        covered->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // The cover is a child of the watched widget, so it needs rect(), which starts at 0,0,
            // and not the widget's place in its own parent.
            cover_->setGeometry(static_cast<QWidget*>(watched)->rect());
        }
        return false;
    }

private:
    QWidget* cover_;
};

} // namespace

// Call it once the keyboard and the menus exist: the overlay becomes the keyboard's child, and the
// menu bar is walked a single time.
WeakKeysHookup attachWeakKeys(TForm1* window) {
    WeakKeysHookup h;
    auto* follower = h.follower = new KeyStatsFollower(window);
    auto* overlay = h.weakKeysOverlay = new WeakKeyBoard(window->Keyboard);
    overlay->setObjectName(QStringLiteral("weakKeysOverlay"));
    overlay->setMinimumSize(0, 0); // the keyboard's size, whatever it is
    overlay->setAccessibleName(QStringLiteral("Mapa das teclas fracas da última lição"));
    overlay->hide();
    new CoverFilter(window->Keyboard, overlay);
    QObject::connect(follower, &KeyStatsFollower::filed, overlay, [follower, overlay] {
        if (follower->lastFiled()) {
            overlay->setMap(weakKeyMap({&*follower->lastFiled()}), MapPalette::Usual);
            overlay->setGeometry(overlay->parentWidget()->rect());
            overlay->show();
            overlay->raise();
        }
    });
    QObject::connect(window, &TForm1::typingChanged, overlay, [overlay](bool typing) {
        if (typing) {
            overlay->hide();
        }
    });
    // Set while the Reforço item puts its lines on screen: any other first line is a
    // lesson of the lessons file.
    auto startingReforco = std::make_shared<bool>(false);
    QObject::connect(window, &TForm1::lineStarted, follower,
                     [window, follower, startingReforco](int lineNo) {
                         if (lineNo == 1) {
                             PracticeValues& v = window->values();
                             v.ExtraExercise = *startingReforco;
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
        if (menu->menu() && menu->text() == QStringLiteral("Comandos")) {
            QAction* item = h.mReforco = menu->menu()->addAction(QStringLiteral("Reforço"));
            item->setObjectName(QStringLiteral("mReforco"));
            // The signal's true means typing runs, so the item is disabled then and the lines
            // can't be replaced in mid-lesson.
            QObject::connect(window, &TForm1::typingChanged, item, &QAction::setDisabled);
            connectCommand(item, &QAction::triggered, window, [window, follower, startingReforco] {
                startReforco(window, follower, *startingReforco, freshSeed());
            });
        }
        if (menu->menu() && menu->text() == QStringLiteral("Ferramentas")) {
            h.mTeclasFracas = menu->menu()->addAction(QStringLiteral("Teclas fracas"));
            h.mTeclasFracas->setObjectName(QStringLiteral("mTeclasFracas"));
            connectCommand(h.mTeclasFracas, &QAction::triggered, window, [window] {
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
