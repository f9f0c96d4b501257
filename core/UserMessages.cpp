/*
 * Keeps one process-wide handler behind a mutex and passes each message to it, or to standard
 * error when none is set.
 */
#include "UserMessages.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex handlerMutex;
TUserMessageHandler currentHandler;
} // namespace

TUserMessageHandler SetUserMessageHandler(TUserMessageHandler handler)
{
    std::lock_guard lock(handlerMutex);
    std::swap(currentHandler, handler);
    return handler;
}

void ShowUserMessage(TUserMessageKind kind, const QString &text)
{
    TUserMessageHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        // The handler is copied and called outside the lock, so it may call either function here
        // without deadlocking.
        handler = currentHandler;
    }
    if (handler) {
        handler(kind, text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
