/*
 * Runs web-service GETs on the shared HTTP pool so that only the newest request of a
 * TServiceRequests reaches its callback. Get cancels the request under way, raises the generation
 * in the shared state and queues a task whose completion handler holds a weak reference to that
 * state. The handler drops the answer when the state is gone or the generation has moved on. Free
 * helpers shape base addresses and failure messages.
 */
#include "ServiceRequest.h"

#include "HTTPManager.h"

#include <QCoreApplication>
#include <QUrl>

TServiceRequests::TServiceRequests(int Priority, int Lane) : FPriority(Priority), FLane(Lane) {}

TServiceRequests::~TServiceRequests()
{
    Cancel();
}

void TServiceRequests::Get(const QString &Url, TServiceAnswerEvent OnAnswer)
{
    Cancel();
    // The task keeps this generation; a later Get or Cancel raises the count and so silences it.
    const std::uint64_t generation = ++FState->Generation;
    FState->Busy = true;
    auto task = std::make_unique<THTTPTask>(this);
    task->FURL = Url;
    task->FKeepErrorPage = true;
    task->SetPriority(static_cast<std::int16_t>(FPriority));
    task->SetLane(FLane);
    // This reference is weak, so a queued task keeps nothing alive: once the object is destroyed,
    // lock() fails and the answer is dropped.
    const std::weak_ptr<TState> state = FState;
    task->SetOnDone([state, generation, OnAnswer = std::move(OnAnswer)](TPoolTask &Task) {
        const std::shared_ptr<TState> alive = state.lock();
        if (!alive || alive->Generation != generation)
            return; // superseded, or its asker is gone
        alive->Busy = false;
        const auto &http = static_cast<const THTTPTask &>(Task);
        TServiceAnswer answer;
        // Any task state but success leaves Status 0, which ServiceFailureText reports as
        // unreachable.
        if (Task.State() == TTaskState::tsSuccess) {
            answer.Status = http.ResponseCode;
            answer.Body = http.ResponseData;
        }
        OnAnswer(answer);
    });
    HTTPPool().AddTask(std::move(task));
}

void TServiceRequests::Cancel()
{
    if (!FState->Busy)
        return;
    // Raising the generation silences a task that is already running, even if the pool cannot
    // withdraw it.
    ++FState->Generation;
    FState->Busy = false;
    if (THTTPManager::HasSingleton())
        HTTPPool().CancelTasksByOwner(this);
}

QString ServiceBase(const QString &Host, bool DefaultHttps)
{
    QString base = Host.trimmed();
    if (!base.contains(QLatin1String("://")))
        base.prepend(DefaultHttps ? QLatin1String("https://") : QLatin1String("http://"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString ServiceHostName(const QString &Url)
{
    const QUrl url(Url);
    const QString host = url.host();
    if (host.isEmpty())
        return Url;
    return url.port() > 0 ? host + QLatin1Char(':') + QString::number(url.port()) : host;
}

QString ServiceFailureText(const QString &Service, const QString &Url, const TServiceAnswer &Answer)
{
    if (Answer.Ok())
        return {};
    if (Answer.Status == 0)
        return QCoreApplication::translate("OnlineServices", "%1 cannot be reached (%2).").arg(Service, ServiceHostName(Url));
    return QCoreApplication::translate("OnlineServices", "%1 answered with HTTP status %2.").arg(Service).arg(Answer.Status);
}

QString UnreadableAnswerText()
{
    return QCoreApplication::translate("OnlineServices", "The answer could not be read.");
}
