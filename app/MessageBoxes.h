#pragma once

#include <QMessageBox>
#include <QString>

// Routes the lower layers' user messages into message boxes with an OK button.
void InstallMessageBoxHandler();

// A modal message box over the active window whose text is shown as it is: messages carry
// text from servers and files, which a box would otherwise take for rich text when it
// looks like markup. Answers the button pressed.
QMessageBox::StandardButton PlainMessageBox(QMessageBox::Icon Icon, const QString &Text,
                                            QMessageBox::StandardButtons Buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton Default = QMessageBox::NoButton);
