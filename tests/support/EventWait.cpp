#include "EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool ProcessEventsUntil(const std::function<bool()> &Done, std::chrono::milliseconds Timeout)
{
    const QDeadlineTimer Deadline(Timeout);
    // Bounds each wait for events, so the deadline is seen even when nothing happens.
    QTimer Tick;
    Tick.start(5);
    while (!Done()) {
        if (Deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ProcessEventsFor(std::chrono::milliseconds Period)
{
    ProcessEventsUntil([] { return false; }, Period);
}
