#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

// The settings dialog's list of tile caches: each with its size on disk and its tile
// count, and a button that empties the chosen one.
class TCacheManagementPage : public QWidget {
    Q_OBJECT
public:
    explicit TCacheManagementPage(const QString &CacheFolder, QWidget *Parent = nullptr);

    // Reads the caches of the folder anew.
    void Reload();
    void EmptySelected();

    // Asked before a cache is emptied; tests answer themselves.
    std::function<bool(const QString &Question)> Confirm;
    std::function<void(const QString &Text)> Tell;

    QTableWidget *TblCaches = nullptr;
    QPushButton *BtnEmpty = nullptr;

private:
    QString FFolder;
};
