/*
 * Three thin subclasses that differ only in the object name set in their constructors, so the
 * style sheet's #labelStyle, #editStyle and #buttonStyle rules apply to them.
 */
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The standard widgets under the names a style sheet selects them by (#labelStyle, ...).

class TKxLabel : public QLabel {
    Q_OBJECT
public:
    explicit TKxLabel(const QString &Text = {}, QWidget *parent = nullptr) : QLabel(Text, parent)
    {
        setObjectName(QStringLiteral("labelStyle"));
    }
};

class TKxEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TKxEdit(QWidget *parent = nullptr) : QLineEdit(parent) { setObjectName(QStringLiteral("editStyle")); }
};

class TKxButton : public QPushButton {
    Q_OBJECT
public:
    explicit TKxButton(const QString &Text = {}, QWidget *parent = nullptr) : QPushButton(Text, parent)
    {
        setObjectName(QStringLiteral("buttonStyle"));
    }
};
