#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The standard widgets under the names a style sheet selects them by (#labelStyle, ...).

class TKxLabel : public QLabel {
public:
    explicit TKxLabel(const QString &Text = {}, QWidget *parent = nullptr) : QLabel(Text, parent)
    {
        setObjectName(QStringLiteral("labelStyle"));
    }
};

class TKxEdit : public QLineEdit {
public:
    explicit TKxEdit(QWidget *parent = nullptr) : QLineEdit(parent) { setObjectName(QStringLiteral("editStyle")); }
};

class TKxButton : public QPushButton {
public:
    explicit TKxButton(const QString &Text = {}, QWidget *parent = nullptr) : QPushButton(Text, parent)
    {
        setObjectName(QStringLiteral("buttonStyle"));
    }
};
