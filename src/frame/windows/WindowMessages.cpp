#include "WindowMessages.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void BroadcastMessage(QEvent::Type type)
{
    // A window may close itself while handling the notice, so hold guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget>& window : windows) {
        if (!window)
            continue;
        QEvent notice(type);
        QCoreApplication::sendEvent(window, &notice);
    }
}
