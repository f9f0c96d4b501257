#pragma once

#include "UserMessages.h"

#include <QStringList>

#include <vector>

// Collects the user messages raised while it lives, instead of showing them.
class MessageCapture {
public:
    MessageCapture()
        : FPrevious(SetUserMessageHandler([this](TUserMessageKind kind, const QString &text) {
            Messages << text;
            Kinds.push_back(kind);
        }))
    {
    }
    ~MessageCapture() { SetUserMessageHandler(FPrevious); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList Messages;
    std::vector<TUserMessageKind> Kinds; // one per message

private:
    TUserMessageHandler FPrevious;
};
