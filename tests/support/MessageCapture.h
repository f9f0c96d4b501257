#pragma once

#include "UserMessages.h"

#include <QStringList>

// Collects the user messages raised while it lives, instead of showing them.
class MessageCapture {
public:
    MessageCapture()
        : FPrevious(SetUserMessageHandler([this](TUserMessageKind, const QString &text) { Messages << text; }))
    {
    }
    ~MessageCapture() { SetUserMessageHandler(FPrevious); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList Messages;

private:
    TUserMessageHandler FPrevious;
};
