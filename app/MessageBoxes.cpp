#include "MessageBoxes.h"

#include "UserMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

void InstallMessageBoxHandler()
{
    SetUserMessageHandler([](TUserMessageKind kind, const QString &text) {
        // Message boxes belong to the main thread; a report from elsewhere is queued there.
        if (QThread::currentThread() != qApp->thread()) {
            QMetaObject::invokeMethod(qApp, [kind, text] { ShowUserMessage(kind, text); }, Qt::QueuedConnection);
            return;
        }
        QWidget *parent = QApplication::activeWindow();
        const QString title = QApplication::applicationDisplayName();
        switch (kind) {
        case TUserMessageKind::Information:
            QMessageBox::information(parent, title, text, QMessageBox::Ok);
            break;
        case TUserMessageKind::Warning:
            QMessageBox::warning(parent, title, text, QMessageBox::Ok);
            break;
        case TUserMessageKind::Error:
            QMessageBox::critical(parent, title, text, QMessageBox::Ok);
            break;
        }
    });
}
