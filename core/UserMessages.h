#pragma once

#include <QString>

#include <functional>

// Lower layers (readers, the tile store) report to the user through this hook, so they
// need no user interface. The application installs a handler that shows a message box;
// without one, messages go to standard error.

enum class TUserMessageKind { Information, Warning, Error };

using TUserMessageHandler = std::function<void(TUserMessageKind kind, const QString &text)>;

// Returns the previous handler, so tests can restore it.
TUserMessageHandler SetUserMessageHandler(TUserMessageHandler handler);

void ShowUserMessage(TUserMessageKind kind, const QString &text);
