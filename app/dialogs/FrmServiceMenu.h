#pragma once

#include <QDialog>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

class QPlainTextEdit;
class QPushButton;
class TKxFormatElevation;

// The maintenance dialog: builds an elevation grid from SRTM tiles (".hgt" files, or an
// SQLite file of them) on a thread of its own, logs what it does, and makes the new grid the
// map's grid, now and at the next start.
class TFrmServiceMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmServiceMenu(TKxFormatElevation &Grid, QWidget *Parent = nullptr);
    // A build still running is cancelled and waited for: it writes nothing then.
    ~TFrmServiceMenu() override;

    void BtnProcessKVElevationClick();
    // A build is running.
    bool Busy() const { return FWorker.joinable(); }

    QPushButton *BtnProcessKVElevation = nullptr;
    QPlainTextEdit *MemLog = nullptr;

    // The files to build from; none when the user cancels.
    std::function<QStringList()> OpdMain;
    // The file name of the grid in Folder (the elevation folder, where start-up looks for
    // it), proposed as DefaultName; empty when the user cancels.
    std::function<QString(const QString &Folder, const QString &DefaultName)> SdgGrid;
    // Whether the grid Name that Folder already holds may be replaced.
    std::function<bool(const QString &Folder, const QString &Name)> AskReplace;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void Log(const QString &Line);
    void BuildDone(bool Written, const QString &FileName);

    TKxFormatElevation &FGrid;
    std::thread FWorker;
    std::atomic<bool> FCancel{false};
};
