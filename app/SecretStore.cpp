#include "SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace {
const QString ServiceName = QStringLiteral("Torvix");
// Any key does: a keychain that can say "not found" is working.
const QString ProbeKey = QStringLiteral("Availability probe");

enum class TJobOutcome { Success, NotFound, Failed };

// Without a session bus the Unix backends cannot work, and asking them anyway may make
// D-Bus try to launch a bus of its own; a CI machine has none.
bool SessionBusConceivable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
#else
    return true;
#endif
}

// Runs Job to its end or until Timeout. A job still running then is left to delete itself
// whenever it ends: deleting it under a pending keychain call would leave the backend a
// dangling pointer. Its signal then reaches nobody, since the loop is gone.
TJobOutcome RunJob(std::unique_ptr<QKeychain::Job> Job, std::chrono::milliseconds Timeout, QString *TextData = nullptr)
{
    Job->setAutoDelete(false);
    Job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    TJobOutcome outcome = TJobOutcome::Failed;
    QObject::connect(Job.get(), &QKeychain::Job::finished, &loop, [&](QKeychain::Job *Done) {
        finished = true;
        if (Done->error() == QKeychain::NoError) {
            outcome = TJobOutcome::Success;
            if (TextData)
                *TextData = static_cast<QKeychain::ReadPasswordJob *>(Done)->textData();
        } else if (Done->error() == QKeychain::EntryNotFound) {
            outcome = TJobOutcome::NotFound;
        }
        loop.quit();
    });
    QTimer::singleShot(Timeout, &loop, &QEventLoop::quit);
    Job->start();
    if (!finished)
        loop.exec();
    if (!finished) {
        Job->setAutoDelete(true);
        Job.release();
    }
    return outcome;
}

TJobOutcome ReadSecret(const QString &Key, std::chrono::milliseconds Timeout, QString &Value)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(ServiceName);
    job->setKey(Key);
    return RunJob(std::move(job), Timeout, &Value);
}
} // namespace

TKeychainSecretStore::TKeychainSecretStore(std::chrono::milliseconds Timeout) : FTimeout(Timeout) {}

bool TKeychainSecretStore::Available()
{
    if (!FAvailable)
        Read(ProbeKey);
    return FAvailable.value_or(false);
}

bool TKeychainSecretStore::MayAsk()
{
    if (!FAvailable && !SessionBusConceivable())
        FAvailable = false;
    return FAvailable.value_or(true);
}

std::optional<QString> TKeychainSecretStore::Read(const QString &Key)
{
    if (!MayAsk())
        return std::nullopt;
    QString value;
    const TJobOutcome outcome = ReadSecret(Key, FTimeout, value);
    FAvailable = outcome != TJobOutcome::Failed;
    if (outcome == TJobOutcome::Success)
        return value;
    return std::nullopt;
}

bool TKeychainSecretStore::Write(const QString &Key, const QString &Value)
{
    if (!MayAsk())
        return false;
    auto job = std::make_unique<QKeychain::WritePasswordJob>(ServiceName);
    job->setKey(Key);
    job->setTextData(Value);
    FAvailable = RunJob(std::move(job), FTimeout) == TJobOutcome::Success;
    return *FAvailable;
}

TSecretStore &DefaultSecretStore()
{
    static TKeychainSecretStore store;
    return store;
}
