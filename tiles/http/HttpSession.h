#pragma once

#include "HttpProxySettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

enum class THttpDirection { Receive, Send };

// Bytes moved so far in one direction and the total announced for it (0 when the other
// side announced none). Returning false breaks the transfer off, which then fails: this
// is how a cancelled request stops at its next report. Called about once a second even
// while no data flows.
using THttpProgress = std::function<bool(THttpDirection Direction, std::int64_t Done, std::int64_t Total)>;
// Takes the body's bytes as they arrive; returning false breaks the transfer off.
using THttpBodySink = std::function<bool(QByteArrayView Data)>;

struct THttpResult {
    // The request went out and a whole response came back, whatever its status: an error
    // page is a response too. False after a connection failure, a time-out, a broken or
    // aborted transfer, or an invalid URL.
    bool Received = false;
    bool Aborted = false;          // broken off by the progress callback
    int StatusCode = 0;            // of the last response after redirects; 0 if none came
    QByteArray ContentEncoding;    // as the server sent it; the body is left encoded
    QString Error;                 // why nothing usable was received
};

// One HTTP/1.1 client whose connections outlive single requests (keep-alive), so a
// tile worker that fetches from the same server again skips the connect and the TLS
// handshake. Use it from one thread at a time. Redirects are followed (at most 15),
// certificates are verified, only http and https URLs are accepted, and bodies are
// never decoded for the caller: no Accept-Encoding is sent.
class THttpSession {
public:
    static constexpr int MaxRedirects = 15;
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{90'000};
    static constexpr std::chrono::milliseconds DefaultIdleTimeout{90'000};

    THttpSession();
    ~THttpSession();
    THttpSession(const THttpSession &) = delete;
    THttpSession &operator=(const THttpSession &) = delete;

    // An empty user agent sends no User-Agent header at all.
    void SetUserAgent(const QString &UserAgent);
    // A direct connection when the host is empty. With a user name, basic proxy
    // authentication goes with the first request instead of waiting for a challenge.
    void SetProxy(const THttpProxySettings &Proxy);
    void SetConnectTimeout(std::chrono::milliseconds Timeout);
    // Give up after this long without a byte moving in either direction, counted from
    // the start of the request; zero waits for ever. Checked at each progress report, so
    // it fires up to about a second late.
    void SetIdleTimeout(std::chrono::milliseconds Timeout);
    void SetProgress(THttpProgress Progress);
    // Give up on a request that takes longer than this in all, however steadily bytes
    // trickle in; zero sets no limit.
    void SetTotalTimeout(std::chrono::milliseconds Timeout);
    // Give up on a body that grows past this many bytes; zero or less sets no limit.
    void SetMaxBodySize(qsizetype Bytes);
    // While set, bodies go to the sink instead of the Body argument, which stays empty: a
    // large download is written out as it arrives instead of being held in memory.
    void SetBodySink(THttpBodySink Sink);

    // The response body replaces Body's contents (its capacity is kept, so a buffer reused
    // across requests stops allocating). After a failure Body holds whatever arrived.
    THttpResult Get(const QString &Url, QByteArray &Body);
    // GET with extra request header lines ("Name: value"), e.g. to ask whether a copy
    // held since an earlier answer is still current.
    THttpResult Get(const QString &Url, QByteArray &Body, const QList<QByteArray> &Headers);
    THttpResult Post(const QString &Url, QByteArrayView RequestBody, const QByteArray &ContentType,
                     QByteArray &Body);

    // A header of the last response received (the final one after redirects), without
    // surrounding blanks; empty when it was not sent. The name is matched without case.
    QByteArray ResponseHeader(QByteArrayView Name) const;

private:
    struct TCurlDeleter {
        void operator()(void *handle) const;
    };
    struct TSlistDeleter {
        void operator()(struct curl_slist *list) const;
    };

    THttpResult Perform(const QString &Url, QByteArray &Body);
    void UsePostHeaders(const QByteArray &ContentType);

    // libcurl's callbacks land here through plain functions that know the session.
    friend struct TCurlCallbacks;
    bool AppendBody(const char *data, std::size_t size);
    void AppendHeader(const char *data, std::size_t size);
    bool IdleTooLong(std::int64_t movedBytes);
    bool ContinueAfterProgress(std::int64_t downTotal, std::int64_t downNow, std::int64_t upTotal,
                               std::int64_t upNow);

    std::unique_ptr<void, TCurlDeleter> FCurl;
    std::unique_ptr<struct curl_slist, TSlistDeleter> FPostHeaders;
    std::unique_ptr<struct curl_slist, TSlistDeleter> FGetHeaders;
    QByteArray FPostContentType;
    THttpProgress FProgress;
    THttpBodySink FBodySink;
    QByteArray *FBody = nullptr;
    QByteArray FHeaders;        // header lines of the response being received
    bool FSending = false;      // a request body goes out in this transfer
    bool FAbortedByProgress = false;
    std::chrono::milliseconds FIdleTimeout = DefaultIdleTimeout;
    std::chrono::steady_clock::time_point FLastMovement;
    std::int64_t FMovedBytes = 0;
    bool FIdleExpired = false;
    qsizetype FMaxBodySize = 0;
    char FError[256] = {};      // libcurl's CURL_ERROR_SIZE
};
