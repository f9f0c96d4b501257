#include "LoadConfig.h"

#include "ConfigStore.h"
#include "FolderExpansion.h"
#include "HTTPManager.h"
#include "HttpProxySettings.h"
#include "KxDisplayMaps.h"
#include "SystemProxy.h"
#include "TileLoading.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString PasswordKey = QStringLiteral("ProxyPassword");
const int DefaultProxyPort = 3128;

QString LoadFolder(const TConfigStore &Config, const QString &Name, const QString &Default)
{
    const QString home = UserDataFolder();
    QString folder = ExpandFolder(Config.ReadString(QStringLiteral("Folders"), Name, Default), home);
    // Caches and grids never go to the top of the file system: a value that names no
    // folder below it stands for the default.
    if (folder.trimmed().isEmpty() || QDir(folder).isRoot())
        folder = ExpandFolder(Default, home);
    // Without the folder the program only loses what it would keep there: start-up goes on.
    if (!folder.isEmpty() && !CreateFolder(folder))
        ShowUserMessage(TUserMessageKind::Warning, QCoreApplication::translate("LoadConfig", "Cannot create the folder %1").arg(folder));
    return folder;
}

// The password lives in the secret store. One found in the settings file is newer than
// the stored one (nothing of ours writes it there), so it wins and moves into the store;
// it leaves the file only once the store has taken it, so it is never lost.
// The store may keep start-up waiting or ask the user to unlock it, so it is asked only
// when a password can serve: with a configured user name.
std::optional<QString> LoadStoredPassword(TConfigStore &Config, TSecretStore &Secrets, bool UserConfigured)
{
    const QString options = QStringLiteral("Options");
    const QString filed = Config.ReadString(options, PasswordKey, QString());
    if (!filed.isEmpty()) {
        if (UserConfigured && Secrets.Available() && Secrets.Write(PasswordKey, filed))
            Config.Remove(options, PasswordKey);
        return filed;
    }
    return UserConfigured && Secrets.Available() ? Secrets.Read(PasswordKey) : std::nullopt;
}

TProxyAddress ChooseProxy(TConfigStore &Config, TSecretStore &Secrets)
{
    const QString options = QStringLiteral("Options");
    TProxyAddress system{QString(), DefaultProxyPort, {}, {}};
    const bool systemFound = ReadSystemProxy(system);

    TProxyAddress choice;
    choice.Server = Config.ReadString(options, QStringLiteral("ProxyServer"), system.Server);
    if (choice.Server.isEmpty())
        choice.Server = system.Server;
    choice.Port = Config.ReadInteger(options, QStringLiteral("ProxyPort"), system.Port);
    if (choice.Port == 0)
        choice.Port = system.Port;
    choice.User = Config.ReadString(options, QStringLiteral("ProxyUsername"), QString());
    const std::optional<QString> stored = LoadStoredPassword(Config, Secrets, !choice.User.isEmpty());
    choice.Password = stored.value_or(QString());

    // Credentials from the environment belong to the system proxy: they are never sent
    // to another host, and never override what the user stored.
    const bool systemInUse = systemFound && !choice.Server.isEmpty() && choice.Server == system.Server;
    if (systemInUse && !stored && (choice.User.isEmpty() || choice.User == system.User)) {
        choice.User = system.User;
        choice.Password = system.Password;
    }
    return choice;
}

void ApplyProxy(const TProxyAddress &Proxy)
{
    TNetAccessConfig net = HTTPPool().NetAccessConfig();
    net.ProxyServer = Proxy.Server;
    net.ProxyPort = Proxy.Port;
    net.ProxyUsername = Proxy.User;
    net.ProxyPassword = Proxy.Password;
    net.ProxyRequireAuth = !Proxy.User.isEmpty();
    net.UseProxy = !Proxy.Server.isEmpty();
    net.ConnectTimeout = 1000;
    HTTPPool().SetNetAccessConfig(net);

    // Without a server the transfer functions keep the proxy they had until the next start.
    if (!Proxy.Server.isEmpty())
        SetHttpProxySettings({Proxy.Server, QString::number(Proxy.Port), Proxy.User, Proxy.Password});

    TAppConfig &app = AppConfig();
    app.ProxyServer = Proxy.Server;
    app.ProxyPort = Proxy.Port;
    app.ProxyUsername = Proxy.User;
}
} // namespace

TAppConfig &AppConfig()
{
    static TAppConfig config;
    return config;
}

void LoadConfig(TKxDisplayMaps &Map, TSecretStore &Secrets)
{
    const QString folders = QStringLiteral("Folders");
    const QString tileCache = QStringLiteral("TileCache");
    const QString display = QStringLiteral("Display");
    const QString options = QStringLiteral("Options");
    const QString hosts = QStringLiteral("Hosts");
    TConfigStore config;
    TAppConfig &app = AppConfig();

    Map.CacheFolder = LoadFolder(config, QStringLiteral("MapCache"), DefaultMapCacheFolder());
    app.ElevationFolder = LoadFolder(config, QStringLiteral("MapEle"), DefaultMapEleFolder());
    app.UserTracklogsFolder = ToNativeDelimiters(config.ReadString(folders, QStringLiteral("UserTracklogs"), {}));

    Map.CacheRefreshAfterDays = config.ReadInteger(tileCache, QStringLiteral("RefreshDays"), 3);
    Map.CacheDeleteAfterDays = config.ReadInteger(tileCache, QStringLiteral("DeleteDays"), 30);

    ApplyProxy(ChooseProxy(config, Secrets));

    Map.EnableHQTiles = config.ReadBool(QStringLiteral("Tiles"), QStringLiteral("HQ"), false);
    Map.ShowCrosshair = config.ReadBool(display, QStringLiteral("ShowCrosshair"), true);
    Map.EnableKineticMove = config.ReadBool(display, QStringLiteral("KineticMove"), true);
    app.PositionStyle =
        TPositionStyle::FromSetting(config.ReadString(display, QStringLiteral("PositionFormat"), QStringLiteral("Degrees")));

    // Zero or less would leave the tile workers waiting for ever: such a value means the default.
    const int connections = config.ReadInteger(options, QStringLiteral("MaxConnectionsPerHost"), 2);
    MaxConnectionsPerHost = connections >= 1 ? connections : 2;

    app.DownloadManagerStartup = config.ReadBool(options, QStringLiteral("DownloadManagerStartup"), true);
    app.CheckForUpdates = config.ReadBool(options, QStringLiteral("CheckForUpdates"), true);
    // A name, never a path: the grid stays inside the elevation folder.
    const QString grid = QFileInfo(config.ReadString(options, QStringLiteral("ElevationGrid"), {})).fileName();
    app.ElevationGrid = grid.isEmpty() ? QStringLiteral("slovakia.ele") : grid;

    // A pause of no time or a negative hysteresis would make the figures meaningless.
    const TTrackStatisticsOptions statistics;
    const int pause = config.ReadInteger(options, QStringLiteral("StatisticsPauseSeconds"),
                                         static_cast<int>(statistics.PauseSeconds));
    const int hysteresis = config.ReadInteger(options, QStringLiteral("StatisticsHysteresisMetres"),
                                              static_cast<int>(statistics.HysteresisMetres));
    app.TrackStatistics.PauseSeconds = pause > 0 ? pause : statistics.PauseSeconds;
    app.TrackStatistics.HysteresisMetres = hysteresis >= 0 ? hysteresis : statistics.HysteresisMetres;

    for (const TServerHostSetting &setting : ServerHostSettings)
        app.Hosts.*setting.Field =
            config.ReadString(hosts, QLatin1String(setting.Name), QString::fromLatin1(setting.Default));
    Map.HQTilesHost = app.Hosts.ProjectTiles;
}
