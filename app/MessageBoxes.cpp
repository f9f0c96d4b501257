/*
 * Shows user messages in modal boxes whose text is never read as markup. It also installs the
 * handler that sends the lower layers' reports to those boxes, shown only from the main thread.
 */
#include "MessageBoxes.h"

#include "UserMessages.h"

#include <QApplication>
#include <QThread>

QMessageBox::StandardButton PlainMessageBox(QMessageBox::Icon Icon, const QString &Text,
                                            QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton Default)
{
    QMessageBox box(Icon, QApplication::applicationDisplayName(), Text, Buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (Default != QMessageBox::NoButton)
        box.setDefaultButton(Default);
    // exec answers the standard button pressed, cast back to its enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void InstallMessageBoxHandler()
{
    SetUserMessageHandler([](TUserMessageKind kind, const QString &text) {
        // Message boxes belong to the main thread; a report from elsewhere is queued there.
        if (QThread::currentThread() != qApp->thread()) {
            // The lambda holds copies of kind and text and hands them to ShowUserMessage again,
            // this time on the main thread.
            QMetaObject::invokeMethod(qApp, [kind, text] { ShowUserMessage(kind, text); }, Qt::QueuedConnection);
            return;
        }
        switch (kind) {
        case TUserMessageKind::Information:
            PlainMessageBox(QMessageBox::Information, text);
            break;
        case TUserMessageKind::Warning:
            PlainMessageBox(QMessageBox::Warning, text);
            break;
        case TUserMessageKind::Error:
            PlainMessageBox(QMessageBox::Critical, text);
            break;
        }
    });
}
