#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTimer;
class TFileDownload;
class TKxButton;
class TKxClickableLabel;
struct TDownloadResult;

// The download manager: fetches the offline elevation grid into the elevation folder.
// The file arrives beside its target, is checked to be a whole grid, and only then takes
// the target's place; the grid is read at the next start.
class TFrmDownloadManager : public QDialog {
    Q_OBJECT
public:
    static constexpr int AutoCloseMs = 300;

    explicit TFrmDownloadManager(QWidget *Parent = nullptr);
    ~TFrmDownloadManager() override;

    // The grid's place: the configured elevation folder and "slovakia.ele".
    static QString TargetFile();
    // Where the grid is downloaded from.
    static QString SourceUrl();

    void FormShow();
    void BtnDownloadClick();
    void LblEleSkClick();
    bool Finished() const { return FFinished; }

    QLabel *LblOfflineData = nullptr;
    QCheckBox *ChbEleSK = nullptr;
    TKxClickableLabel *LblEleSk = nullptr;
    QLabel *LblNote = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *PrbMain = nullptr;
    TKxButton *BtnDownload = nullptr;
    TKxButton *BtnCancel = nullptr;
    QTimer *TimAutoClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;

private:
    void DownloadDone(const TDownloadResult &Result);
    // What went wrong, in the user's words: which server could not be reached, or what it said.
    static QString FailureText(const TDownloadResult &Result);
    void TimAutoCloseTimer();

    std::unique_ptr<TFileDownload> FDownload;
    bool FFinished = false;
};
