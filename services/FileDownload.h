#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// How a download into place ended.
enum class TDownloadOutcome {
    Installed,   // the target now holds the new file
    Failed,      // no answer (Status 0) or an error status; nothing changed
    Refused,     // the answer is not the kind of file asked for; nothing changed
    WriteFailed, // the file could not be put in place; nothing changed
};

struct TDownloadResult {
    TDownloadOutcome Outcome = TDownloadOutcome::Failed;
    int Status = 0;  // HTTP status, 0 when no answer arrived
    QString Detail;  // for WriteFailed: why
};

// Downloads one file into place on the HTTP request pool. The body is written to
// "<target>.part" as it arrives (never held whole in memory), checked,
// and only then renamed over the target: a failure, a refusal or a cancel leaves an earlier
// file untouched and no partial file behind. Events run on the main thread; none after the
// object is gone.
class TFileDownload {
public:
    struct TEvents {
        std::function<void(std::int64_t Received, std::int64_t Total)> Progress;
        std::function<void(const TDownloadResult &Result)> Done;
        std::function<void()> Canceled;
    };
    // Whether the downloaded file is what was asked for.
    using TFileCheck = std::function<bool(const QString &FileName)>;

    TFileDownload() = default;
    ~TFileDownload();
    TFileDownload(const TFileDownload &) = delete;
    TFileDownload &operator=(const TFileDownload &) = delete;

    // Main thread only. The target's folder is created when missing.
    void Start(const QString &Url, const QString &Target, TFileCheck Check, TEvents Events, int Priority = 3);
    // Breaks off a download under way; its Canceled event follows.
    void Cancel();
    bool Busy() const { return FState->Busy; }

private:
    struct TState {
        bool Busy = false;
        bool Alive = true;
    };
    std::shared_ptr<TState> FState = std::make_shared<TState>();
};
