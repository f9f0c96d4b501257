#pragma once

#include <QString>

#include <stdexcept>

// A failure with a fixed English sentence meant for the user; readers and dialogs let it
// reach the user interface, which shows it in a message box.
class EKxError : public std::runtime_error {
public:
    explicit EKxError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
