#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

namespace testing_support {
namespace {

// The parent of every pending watch.
QObject& watches() {
    static auto* root = new QObject(qApp);
    return *root;
}

} // namespace

void cancelPendingWatches() {
    for (QTimer* timer : watches().findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        timer->stop();
        delete timer;
    }
}

void onNextModal(std::function<bool(QWidget*)> matchAndAct, int timeoutMs) {
    auto* timer = new QTimer(&watches());
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, matchAndAct, deadline] {
        if (deadline->hasExpired()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            return;
        }
        timer->stop();
        if (matchAndAct(modal)) {
            timer->deleteLater();
        } else {
            timer->start();
        }
    });
    timer->start();
}

void answerNextBox(const QString& buttonText, SeenBox* seen, int timeoutMs) {
    onNextModal(
        [buttonText, seen](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                return false;
            }
            if (seen) {
                seen->title = box->windowTitle();
                seen->text = box->text();
                seen->seen = true;
            }
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == buttonText) {
                    b->click();
                    return true;
                }
            }
            // No such button: close the box so the test does not hang, and say so.
            if (seen) {
                seen->text += QStringLiteral(" [no button ") + buttonText + QStringLiteral("]");
            }
            box->reject();
            return true;
        },
        timeoutMs);
}

bool waitFor(const std::function<bool()>& cond, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

} // namespace testing_support
