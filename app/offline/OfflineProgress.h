#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class TSeedRunner;

// The window that shows a download for offline use under way: tiles done of all, bytes
// received, the rate and the time left, with Pause, Resume and Cancel; at the end the
// summary. It only shows: the commands go to the functions it is given.
class TOfflineProgress : public QWidget {
    Q_OBJECT
public:
    explicit TOfflineProgress(QWidget *Parent = nullptr);

    // Reads the runner's figures; called as it reports.
    void Show(const TSeedRunner &Runner);

    std::function<void()> OnPause;
    std::function<void()> OnResume;
    std::function<void()> OnCancel;

    QProgressBar *Bar = nullptr;
    QLabel *LblTiles = nullptr;
    QLabel *LblBytes = nullptr;
    QLabel *LblRate = nullptr;
    QLabel *LblLeft = nullptr;
    QLabel *LblState = nullptr;
    QPushButton *BtnPause = nullptr;
    QPushButton *BtnResume = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnClose = nullptr;

private:
    struct TSample {
        qint64 Ms;
        std::int64_t Tiles;
        std::int64_t Bytes;
    };
    QElapsedTimer FClock;
    std::deque<TSample> FSamples; // the last seconds, for the rate
};
