/*
 * Each blocking transfer makes a fresh session, sets its proxy and user agent, and runs one
 * request into a local buffer. Only after a response has arrived is the body copied out, so a
 * failed request leaves the caller's list or stream untouched. Report turns a result into the
 * boolean answer and passes the status on only for a received response.
 */
#include "HttpTransfer.h"

#include "HttpProxySettings.h"
#include "HttpSession.h"
#include "TextBody.h"

namespace {

void PrepareSession(THttpSession &session, const QString &userAgent)
{
    session.SetProxy(HttpProxySettings());
    session.SetUserAgent(userAgent);
}

bool Report(const THttpResult &result, int *statusCode)
{
    if (result.Received && statusCode)
        *statusCode = result.StatusCode;
    return result.Received;
}

bool WriteAll(QIODevice &stream, const QByteArray &bytes)
{
    return stream.write(bytes) == bytes.size();
}

} // namespace

bool HttpGetText(const QString &URL, QStringList &Lines, const QString &UserAgent, int *StatusCode)
{
    THttpSession session;
    PrepareSession(session, UserAgent);
    QByteArray body;
    if (!Report(session.Get(URL, body), StatusCode))
        return false;
    Lines = SplitTextLines(DecodeTextBody(body));
    return true;
}

bool HttpGetStream(const QString &URL, QIODevice &Stream, const QString &UserAgent, int *StatusCode)
{
    THttpSession session;
    PrepareSession(session, UserAgent);
    QByteArray body;
    if (!Report(session.Get(URL, body), StatusCode))
        return false;
    // Seeking back to offset zero makes the body overwrite the stream from its start. A device
    // that refuses the seek makes the call answer false.
    return Stream.seek(0) && WriteAll(Stream, body);
}

bool HttpPostForm(const QString &URL, const QString &FormText, QIODevice &Stream, const QString &UserAgent,
                  int *StatusCode)
{
    THttpSession session;
    PrepareSession(session, UserAgent);
    QByteArray body;
    const QByteArray form = FormText.toUtf8();
    if (!Report(session.Post(URL, form, QByteArrayLiteral("application/x-www-form-urlencoded"), body),
                StatusCode))
        return false;
    // No seek here, so the body lands at whatever position the stream already has.
    return WriteAll(Stream, body);
}
