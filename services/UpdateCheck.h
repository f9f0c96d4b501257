#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// What the update service said, reduced to what the program acts on.
enum class TUpdateOutcome { Failed, Latest, NewVersion };

struct TUpdateResult {
    TUpdateOutcome Outcome = TUpdateOutcome::Failed;
    QString Latest;  // the newest version, as the service wrote it
    QUrl UpdateUrl;  // where the user can fetch it: only ever opened in the browser
};

// "1.10" is newer than "1.9": versions are dot-separated numbers compared one by one,
// missing numbers counting as 0 ("1.2" equals "1.2.0.0"). Nothing when either text is not
// such a version. Answers <0, 0 or >0 like a three-way comparison.
std::optional<int> CompareVersions(const QString &Left, const QString &Right);

// The service's address with the query for this program and version. A host without a
// scheme is reached over HTTPS.
QString UpdateRequestUrl(const QString &ServiceHost, const QString &Version);

// Judges an answer: anything but a 200 with a JSON object whose "status" is "OK" and whose
// "current" and "latest" are versions is a failed check. A newer "latest" needs an http or
// https "update" address, since that address is handed to the desktop to open.
TUpdateResult JudgeUpdateAnswer(int ResponseCode, const QByteArray &Body);

using TUpdateResultEvent = std::function<void(const TUpdateResult &Result)>;

// Asks the service on the HTTP request pool, so the caller never waits for the network;
// OnResult runs later on the main thread, once, unless the pool ends first.
void StartUpdateCheck(const QString &ServiceHost, const QString &Version, TUpdateResultEvent OnResult);
