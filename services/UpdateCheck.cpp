/*
 * Asks an update service whether a newer version exists and reduces its JSON answer to a
 * TUpdateResult. StartUpdateCheck sends the program's name and version on the HTTP pool, both in
 * the query and as the request data. Its handler turns a failed transfer into Failed and otherwise
 * passes the code and body to JudgeUpdateAnswer. That function compares the answer's "latest" with
 * its "current" through CompareVersions.
 */
#include "UpdateCheck.h"

#include "HTTPManager.h"
#include "ServiceRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>

namespace {
// Identifies the update check's requests in the pool.
const char UpdateCheckOwner = 0;
constexpr int UpdateCheckPriority = 3;
constexpr std::int32_t UpdateCheckTag = 45;

std::optional<QList<qulonglong>> VersionNumbers(const QString &Version)
{
    QList<qulonglong> numbers;
    const QStringList parts = Version.trimmed().split(QLatin1Char('.'));
    // Each part must be one to nine ASCII digits, so toULongLong never overflows; "1..2", "1." or
    // a non-ASCII digit make the whole text no version.
    for (const QString &part : parts) {
        // Digits only: toULongLong would also take signs and blanks.
        if (part.isEmpty() || part.size() > 9
            || std::any_of(part.begin(), part.end(), [](QChar c) { return !c.isDigit() || c.unicode() > '9'; }))
            return std::nullopt;
        numbers << part.toULongLong();
    }
    return numbers;
}
} // namespace

std::optional<int> CompareVersions(const QString &Left, const QString &Right)
{
    const auto left = VersionNumbers(Left);
    const auto right = VersionNumbers(Right);
    if (!left || !right)
        return std::nullopt;
    // Runs to the end of the longer list and pads the shorter with 0: "1.10" against "1.9" gives 1
    // = 1, then 10 > 9, so 1; "1.2" against "1.2.0" gives 0.
    for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
        const qulonglong l = i < left->size() ? left->at(i) : 0;
        const qulonglong r = i < right->size() ? right->at(i) : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

QString UpdateRequestUrl(const QString &ServiceHost, const QString &Version)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("App"), QStringLiteral("Torvix"));
    query.addQueryItem(QStringLiteral("Version"), Version);
    return ServiceBase(ServiceHost, true) + QLatin1String("/app/update?") + query.toString(QUrl::FullyEncoded);
}

TUpdateResult JudgeUpdateAnswer(int ResponseCode, const QByteArray &Body)
{
    // A default result is Failed, with no version and no address.
    const TUpdateResult failed;
    if (ResponseCode != 200)
        return failed;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return failed;
    const QJsonObject answer = document.object();
    if (answer.value(QLatin1String("status")).toString() != QLatin1String("OK"))
        return failed;
    const QString current = answer.value(QLatin1String("current")).toString();
    const QString latest = answer.value(QLatin1String("latest")).toString();
    // Both versions come from the answer; the local Version was only sent in the request.
    const std::optional<int> order = CompareVersions(latest, current);
    if (!order)
        return failed;
    // An equal or older "latest" counts as Latest.
    if (*order <= 0)
        return {TUpdateOutcome::Latest, latest, {}};
    const QUrl update(answer.value(QLatin1String("update")).toString(), QUrl::StrictMode);
    const QString scheme = update.scheme().toLower();
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (!update.isValid() || update.host().isEmpty() || !web)
        return failed;
    return {TUpdateOutcome::NewVersion, latest, update};
}

void StartUpdateCheck(const QString &ServiceHost, const QString &Version, TUpdateResultEvent OnResult)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("App"), QStringLiteral("Torvix"));
    form.addQueryItem(QStringLiteral("Version"), Version);
    HTTPPool().AddRequest(
        &UpdateCheckOwner, UpdateRequestUrl(ServiceHost, Version), form.toString(QUrl::FullyEncoded).toUtf8(),
        UpdateCheckPriority, UpdateCheckTag,
        [OnResult](TPoolTask &task) {
            const auto &http = static_cast<const THTTPTask &>(task);
            // Any task state but success gives a default, failed result.
            if (task.State() != TTaskState::tsSuccess)
                OnResult(TUpdateResult{});
            else
                OnResult(JudgeUpdateAnswer(http.ResponseCode, http.ResponseData));
        });
}
