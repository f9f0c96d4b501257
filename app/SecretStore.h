#pragma once

#include <QString>

#include <chrono>
#include <optional>

// Where secrets live instead of the settings file.
class TSecretStore {
public:
    virtual ~TSecretStore() = default;

    // The secret under Key; none when nothing is stored or the store cannot answer.
    virtual std::optional<QString> Read(const QString &Key) = 0;
    // True only once the store holds Value under Key.
    virtual bool Write(const QString &Key, const QString &Value) = 0;
    virtual bool Available() = 0;
};

// The desktop's keychain (Secret Service, KWallet, Windows Credential Manager, macOS
// Keychain) under the service name "Torvix". Never falls back to a plain-text file.
class TKeychainSecretStore : public TSecretStore {
public:
    explicit TKeychainSecretStore(std::chrono::milliseconds Timeout = std::chrono::milliseconds(2000));

    std::optional<QString> Read(const QString &Key) override;
    bool Write(const QString &Key, const QString &Value) override;
    bool Available() override;

private:
    // False once the keychain cannot work, so it is not asked again.
    bool MayAsk();

    // Unknown until the keychain first answers; after a failure it stays false for this
    // run, so start-up never waits for it repeatedly.
    std::optional<bool> FAvailable;
    std::chrono::milliseconds FTimeout;
};

// The store the program uses; main thread only.
TSecretStore &DefaultSecretStore();
