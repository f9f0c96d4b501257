#include "HttpSession.h"

#include "CurlGlobal.h"

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <new>
#include <type_traits>

static_assert(std::is_same_v<curl_off_t, std::int64_t>, "progress counts are passed on unchanged");

// No exception may cross libcurl's C frames: each callback turns one into a failed
// transfer instead.
struct TCurlCallbacks {
    static std::size_t Body(char *data, std::size_t size, std::size_t count, void *session) noexcept
    {
        try {
            return static_cast<THttpSession *>(session)->AppendBody(data, size * count) ? size * count : 0;
        } catch (...) {
            return 0;
        }
    }

    static std::size_t Header(char *data, std::size_t size, std::size_t count, void *session) noexcept
    {
        try {
            static_cast<THttpSession *>(session)->AppendHeader(data, size * count);
            return size * count;
        } catch (...) {
            return 0;
        }
    }

    static int Progress(void *session, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                        curl_off_t upNow) noexcept
    {
        try {
            const bool go = static_cast<THttpSession *>(session)->ContinueAfterProgress(downTotal, downNow,
                                                                                         upTotal, upNow);
            return go ? 0 : 1;
        } catch (...) {
            return 1;
        }
    }
};

namespace {

// Unsets a text option; a bare nullptr would not have the pointer type libcurl reads.
constexpr const char *NoText = nullptr;

// Callers hand over text; libcurl wants the wire form, with non-ASCII characters and
// blanks percent-encoded and international host names in ACE form.
QByteArray EncodeUrl(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return {};
    return url.toEncoded();
}

long ProxyPort(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    // 0 leaves libcurl's default for the proxy's scheme.
    return ok && port <= 65535 ? static_cast<long>(port) : 0L;
}

} // namespace

void THttpSession::TCurlDeleter::operator()(void *handle) const
{
    curl_easy_cleanup(static_cast<CURL *>(handle));
}

void THttpSession::TSlistDeleter::operator()(curl_slist *list) const
{
    curl_slist_free_all(list);
}

THttpSession::THttpSession()
{
    EnsureCurlGlobalInit();
    FCurl.reset(curl_easy_init());
    CURL *curl = FCurl.get();
    if (!curl)
        throw std::bad_alloc();
    static_assert(sizeof(FError) >= CURL_ERROR_SIZE);
    // Worker threads: libcurl must not use signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, FError);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Bodies arrive as sent; callers decode the encodings they know.
    curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(MaxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TCurlCallbacks::Body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &TCurlCallbacks::Header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TCurlCallbacks::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    SetProxy({});
    SetConnectTimeout(DefaultConnectTimeout);
    SetIdleTimeout(DefaultIdleTimeout);
}

THttpSession::~THttpSession() = default;

void THttpSession::SetUserAgent(const QString &UserAgent)
{
    // libcurl sends no User-Agent at all while the option is unset.
    const QByteArray agent = UserAgent.toUtf8();
    curl_easy_setopt(FCurl.get(), CURLOPT_USERAGENT, agent.isEmpty() ? NoText : agent.constData());
}

void THttpSession::SetProxy(const THttpProxySettings &Proxy)
{
    CURL *curl = FCurl.get();
    // An empty proxy string also keeps libcurl from taking one from the environment.
    const QByteArray host = Proxy.Direct() ? QByteArray() : Proxy.Host.trimmed().toUtf8();
    curl_easy_setopt(curl, CURLOPT_PROXY, host.constData());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, ProxyPort(Proxy.Port));
    const bool authenticate = !host.isEmpty() && !Proxy.User.isEmpty();
    const QByteArray user = authenticate ? Proxy.User.toUtf8() : QByteArray();
    const QByteArray password = authenticate ? Proxy.Password.toUtf8() : QByteArray();
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, authenticate ? user.constData() : NoText);
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, authenticate ? password.constData() : NoText);
    // Basic as the only allowed scheme makes libcurl send it with the first request.
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
}

void THttpSession::SetConnectTimeout(std::chrono::milliseconds Timeout)
{
    const auto milliseconds = std::max<std::int64_t>(0, Timeout.count());
    curl_easy_setopt(FCurl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(milliseconds));
}

void THttpSession::SetIdleTimeout(std::chrono::milliseconds Timeout)
{
    FIdleTimeout = std::max(Timeout, std::chrono::milliseconds::zero());
}

void THttpSession::SetProgress(THttpProgress Progress)
{
    FProgress = std::move(Progress);
}

void THttpSession::SetTotalTimeout(std::chrono::milliseconds Timeout)
{
    const auto milliseconds = std::max<std::int64_t>(0, Timeout.count());
    curl_easy_setopt(FCurl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(milliseconds));
}

void THttpSession::SetMaxBodySize(qsizetype Bytes)
{
    FMaxBodySize = std::max<qsizetype>(0, Bytes);
}

THttpResult THttpSession::Get(const QString &Url, QByteArray &Body)
{
    CURL *curl = FCurl.get();
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist *>(nullptr));
    FSending = false;
    return Perform(Url, Body);
}

THttpResult THttpSession::Get(const QString &Url, QByteArray &Body, const QList<QByteArray> &Headers)
{
    std::unique_ptr<curl_slist, TSlistDeleter> list;
    for (const QByteArray &line : Headers) {
        curl_slist *longer = curl_slist_append(list.get(), line.constData());
        if (!longer)
            throw std::bad_alloc();
        list.release();
        list.reset(longer);
    }
    FGetHeaders = std::move(list);
    CURL *curl = FCurl.get();
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, FGetHeaders.get());
    FSending = false;
    THttpResult result = Perform(Url, Body);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist *>(nullptr));
    return result;
}

THttpResult THttpSession::Post(const QString &Url, QByteArrayView RequestBody, const QByteArray &ContentType,
                               QByteArray &Body)
{
    CURL *curl = FCurl.get();
    UsePostHeaders(ContentType);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(RequestBody.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, RequestBody.isNull() ? "" : RequestBody.data());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, FPostHeaders.get());
    FSending = true;
    THttpResult result = Perform(Url, Body);
    // The body belongs to the caller and is gone after this call.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, NoText);
    return result;
}

void THttpSession::UsePostHeaders(const QByteArray &ContentType)
{
    if (FPostHeaders && ContentType == FPostContentType)
        return;
    std::unique_ptr<curl_slist, TSlistDeleter> headers;
    const QByteArray contentType = "Content-Type: " + ContentType;
    // Without this libcurl asks larger bodies for "100 Continue" and waits a second for
    // servers and proxies that never answer it.
    for (const char *line : {contentType.constData(), "Expect:"}) {
        curl_slist *longer = curl_slist_append(headers.get(), line);
        if (!longer)
            throw std::bad_alloc();
        headers.release();
        headers.reset(longer);
    }
    FPostHeaders = std::move(headers);
    FPostContentType = ContentType;
}

THttpResult THttpSession::Perform(const QString &Url, QByteArray &Body)
{
    THttpResult result;
    Body.resize(0);
    FHeaders.resize(0);
    const QByteArray url = EncodeUrl(Url);
    if (url.isEmpty()) {
        result.Error = QStringLiteral("Invalid URL: %1").arg(Url);
        return result;
    }
    CURL *curl = FCurl.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    FBody = &Body;
    FAbortedByProgress = false;
    FIdleExpired = false;
    FMovedBytes = 0;
    FLastMovement = std::chrono::steady_clock::now();
    FError[0] = '\0';
    const CURLcode code = curl_easy_perform(curl);
    FBody = nullptr;

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.StatusCode = static_cast<int>(status);
    result.Received = code == CURLE_OK;
    result.Aborted = code == CURLE_ABORTED_BY_CALLBACK && FAbortedByProgress;
    if (result.Received)
        result.ContentEncoding = ResponseHeader("Content-Encoding");
    else if (FIdleExpired)
        result.Error = QStringLiteral("No data for %1 ms").arg(FIdleTimeout.count());
    else
        result.Error = QString::fromUtf8(FError[0] ? FError : curl_easy_strerror(code));
    return result;
}

void THttpSession::SetBodySink(THttpBodySink Sink)
{
    FBodySink = std::move(Sink);
}

bool THttpSession::AppendBody(const char *data, std::size_t size)
{
    if (FBodySink)
        return FBodySink(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (FMaxBodySize > 0 && static_cast<std::size_t>(FMaxBodySize - FBody->size()) < size)
        return false; // libcurl then ends the transfer as failed
    FBody->append(data, static_cast<qsizetype>(size));
    return true;
}

void THttpSession::AppendHeader(const char *data, std::size_t size)
{
    const QByteArrayView line(data, static_cast<qsizetype>(size));
    // Each response of a redirect chain (and a proxy's answer to CONNECT) starts with its
    // status line; only the last one's headers describe the body.
    if (line.startsWith("HTTP/"))
        FHeaders.resize(0);
    FHeaders.append(line);
}

bool THttpSession::ContinueAfterProgress(std::int64_t downTotal, std::int64_t downNow, std::int64_t upTotal,
                                         std::int64_t upNow)
{
    if (IdleTooLong(downNow + upNow)) {
        FIdleExpired = true;
        return false;
    }
    if (!FProgress)
        return true;
    // A request body goes out before any of the response comes in.
    const bool sending = FSending && downNow == 0 && downTotal == 0;
    const bool go = sending ? FProgress(THttpDirection::Send, upNow, upTotal)
                            : FProgress(THttpDirection::Receive, downNow, downTotal);
    FAbortedByProgress = !go;
    return go;
}

// libcurl's own low-speed check averages over several seconds, so a stall after a burst
// of data would go unnoticed for that much longer; counting from the last byte is exact.
bool THttpSession::IdleTooLong(std::int64_t movedBytes)
{
    const auto now = std::chrono::steady_clock::now();
    if (movedBytes != FMovedBytes) {
        FMovedBytes = movedBytes;
        FLastMovement = now;
        return false;
    }
    return FIdleTimeout > std::chrono::milliseconds::zero() && now - FLastMovement >= FIdleTimeout;
}

QByteArray THttpSession::ResponseHeader(QByteArrayView Name) const
{
    qsizetype start = 0;
    while (start < FHeaders.size()) {
        qsizetype end = FHeaders.indexOf('\n', start);
        if (end < 0)
            end = FHeaders.size();
        const QByteArrayView line = QByteArrayView(FHeaders).sliced(start, end - start);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed().toByteArray();
        start = end + 1;
    }
    return {};
}
