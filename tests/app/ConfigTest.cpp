#include "AppTestSupport.h"
#include "ConfigStore.h"
#include "FolderExpansion.h"
#include "HTTPManager.h"
#include "HttpProxySettings.h"
#include "KxDisplayMaps.h"
#include "LoadConfig.h"
#include "MessageCapture.h"
#include "PoolManager.h"
#include "SecretStore.h"
#include "SystemProxy.h"
#include "TileLoading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    ~EnvironmentGuard()
    {
        for (const auto &[name, value] : FSaved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    void Set(const char *Name, const QByteArray &Value)
    {
        Remember(Name);
        qputenv(Name, Value);
    }
    void Unset(const char *Name)
    {
        Remember(Name);
        qunsetenv(Name);
    }

private:
    void Remember(const char *Name)
    {
        if (FSaved.count(Name) == 0)
            FSaved[Name] = qEnvironmentVariableIsSet(Name) ? std::optional(qgetenv(Name)) : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> FSaved;
};

// Counts every call, and can be unavailable or refuse writes.
class CountingSecretStore : public TSecretStore {
public:
    std::optional<QString> Read(const QString &Key) override
    {
        ++Asked;
        if (!IsAvailable || !Secrets.contains(Key))
            return std::nullopt;
        return Secrets.value(Key);
    }
    bool Write(const QString &Key, const QString &Value) override
    {
        ++Asked;
        if (!IsAvailable || !AcceptsWrites)
            return false;
        Secrets[Key] = Value;
        return true;
    }
    bool Available() override
    {
        ++Asked;
        return IsAvailable;
    }

    int Asked = 0; // calls of any kind
    bool IsAvailable = true;
    bool AcceptsWrites = true;
    QMap<QString, QString> Secrets;
};


class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        QSettings().sync();
        AppConfig() = TAppConfig();
        ClearHttpProxySettings();
        env.Unset("http_proxy");
        env.Unset("HTTP_PROXY");
    }
    void TearDown() override
    {
        if (THTTPManager::HasSingleton())
            TPoolManager::TerminateSingletonInstances(true);
        ClearHttpProxySettings();
    }

    void Load() { LoadConfig(map, secrets); }
    void Write(const QString &Section, const QString &Name, const QString &Value)
    {
        TConfigStore().WriteString(Section, Name, Value);
    }
    QString FilePassword() const { return TConfigStore().ReadString("Options", "ProxyPassword", "<none>"); }

    EnvironmentGuard env;
    CountingSecretStore secrets;
    TKxDisplayMaps map;
};

TEST_F(ConfigTest, EmptySettingsGiveTheDefaultsAndCreateTheFolders)
{
    map.ShowCrosshair = false;
    map.EnableHQTiles = true;
    Load();

    const QString home = UserDataFolder();
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(map.CacheFolder, home + "/velmora/Torvix/cache/map");
    EXPECT_EQ(AppConfig().ElevationFolder, home + "/velmora/Torvix/cache/ele");
    EXPECT_TRUE(QFileInfo(map.CacheFolder).isDir());
    EXPECT_TRUE(QFileInfo(AppConfig().ElevationFolder).isDir());
    EXPECT_TRUE(AppConfig().UserTracklogsFolder.isEmpty());
    EXPECT_EQ(map.CacheRefreshAfterDays, 3);
    EXPECT_EQ(map.CacheDeleteAfterDays, 30);
    EXPECT_FALSE(map.EnableHQTiles);
    EXPECT_TRUE(map.ShowCrosshair);
    EXPECT_TRUE(map.EnableKineticMove);
    EXPECT_TRUE(AppConfig().DownloadManagerStartup);
    EXPECT_TRUE(AppConfig().CheckForUpdates);
    EXPECT_EQ(AppConfig().Hosts.UpdateService, "https://update.karvela.invalid");
    EXPECT_EQ(MaxConnectionsPerHost.load(), 2);
    EXPECT_EQ(AppConfig().Hosts.OsmTiles, "https://tile.openstreetmap.org");
    EXPECT_EQ(AppConfig().Hosts.ProjectTiles, "tiles.karvela.invalid");
    EXPECT_EQ(AppConfig().Hosts.NominatimSearch, "https://nominatim.openstreetmap.org");
    EXPECT_EQ(AppConfig().Hosts.JosmRemote, "http://127.0.0.1:8111");
    EXPECT_EQ(map.HQTilesHost, "tiles.karvela.invalid");

    const TNetAccessConfig net = HTTPPool().NetAccessConfig();
    EXPECT_FALSE(net.UseProxy);
    EXPECT_FALSE(net.ProxyRequireAuth);
    EXPECT_EQ(net.ProxyPort, 3128);
    EXPECT_EQ(net.ConnectTimeout, 1000);
    EXPECT_TRUE(HttpProxySettings().Direct());
}

TEST_F(ConfigTest, StoredValuesReachTheMapAndTheProcessValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write("Folders", "MapCache", dir.path() + R"(\tiles\)");
    Write("Folders", "MapEle", dir.path() + "/ele/");
    Write("Folders", "UserTracklogs", R"(C:\logs\%HOME%\)");
    Write("TileCache", "RefreshDays", "12");
    Write("TileCache", "DeleteDays", "abc");
    Write("Tiles", "HQ", "1");
    Write("Display", "ShowCrosshair", "0");
    Write("Display", "KineticMove", "7");
    Write("Options", "DownloadManagerStartup", "0");
    Write("Hosts", "OsmTiles", "osm.localhost");
    Write("Hosts", "ProjectTiles", "project.localhost");
    Write("Options", "CheckForUpdates", "0");
    Write("Hosts", "UpdateService", "http://127.0.0.1:8");
    Load();

    EXPECT_EQ(map.CacheFolder, dir.path() + "/tiles/");
    EXPECT_EQ(AppConfig().ElevationFolder, dir.path() + "/ele");
    EXPECT_TRUE(QFileInfo(dir.path() + "/tiles").isDir());
    EXPECT_TRUE(QFileInfo(dir.path() + "/ele").isDir());
    EXPECT_EQ(AppConfig().UserTracklogsFolder, "C:/logs/%HOME%/") << "neither expanded nor trimmed";
    EXPECT_EQ(map.CacheRefreshAfterDays, 12);
    EXPECT_EQ(map.CacheDeleteAfterDays, 30);
    EXPECT_TRUE(map.EnableHQTiles);
    EXPECT_FALSE(map.ShowCrosshair);
    EXPECT_TRUE(map.EnableKineticMove);
    EXPECT_FALSE(AppConfig().DownloadManagerStartup);
    EXPECT_FALSE(AppConfig().CheckForUpdates);
    EXPECT_EQ(AppConfig().Hosts.UpdateService, "http://127.0.0.1:8");
    EXPECT_EQ(AppConfig().Hosts.OsmTiles, "osm.localhost");
    EXPECT_EQ(map.HQTilesHost, "project.localhost");
}

TEST_F(ConfigTest, ConnectionsPerHostComeFromTheOptionsAndNeverDropBelowOne)
{
    for (const auto &[stored, expected] : std::vector<std::pair<const char *, int>>{{"1", 1}, {"6", 6}, {"0", 2}, {"-3", 2}, {"x", 2}}) {
        MaxConnectionsPerHost = 99;
        Write("Options", "MaxConnectionsPerHost", stored);
        Load();
        EXPECT_EQ(MaxConnectionsPerHost.load(), expected) << stored;
    }
}

TEST_F(ConfigTest, ElevationGridIsAFileNameInsideTheElevationFolder)
{
    Load();
    EXPECT_EQ(AppConfig().ElevationGrid, "slovakia.ele");
    for (const auto &[stored, expected] : std::vector<std::pair<const char *, const char *>>{
             {"alps.ele", "alps.ele"}, {"../../elsewhere/alps.ele", "alps.ele"}, {"/etc/", "slovakia.ele"}, {"", "slovakia.ele"}}) {
        Write("Options", "ElevationGrid", stored);
        Load();
        EXPECT_EQ(AppConfig().ElevationGrid.toStdString(), expected) << stored;
    }
}

TEST_F(ConfigTest, FoldersThatCannotBeCreatedAreReportedAndStartUpGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Write("Folders", "MapCache", dir.filePath("file/cache"));

    MessageCapture capture;
    ASSERT_NO_THROW(Load());
    EXPECT_EQ(map.CacheFolder, dir.filePath("file/cache"));
    ASSERT_EQ(capture.Messages.size(), 1);
    EXPECT_TRUE(capture.Messages.front().contains(dir.filePath("file/cache")));
    EXPECT_EQ(map.CacheDeleteAfterDays, 30) << "the steps after the folders still ran";

    EXPECT_FALSE(CreateFolder(dir.filePath("file")));
    EXPECT_FALSE(CreateFolder(QString()));
    EXPECT_TRUE(CreateFolder(dir.filePath("a/b/c")));
    EXPECT_TRUE(CreateFolder(dir.filePath("a/b/c")));
}

TEST_F(ConfigTest, FolderValuesThatNameNoFolderStandForTheDefault)
{
    const QString home = UserDataFolder();
    for (const QString value : {"", "   ", "/", "//", R"(\)"}) {
        SCOPED_TRACE(value.toStdString());
        Write("Folders", "MapCache", value);
        Write("Folders", "MapEle", value);
        Load();
        EXPECT_EQ(map.CacheFolder, home + "/velmora/Torvix/cache/map");
        EXPECT_EQ(AppConfig().ElevationFolder, home + "/velmora/Torvix/cache/ele");
    }
}

TEST_F(ConfigTest, HandEditedTextWithACommaReadsAsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(QSettings().fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[Folders]\nMapCache=%1/maps,old\nMapEle = %1/my ele, 2 \n"
                              "[Hosts]\nOsmTiles=\"quoted,host\"\nProjectTiles=first,second\n"
                              "[TileCache]\nRefreshDays=1,5\n")
                   .arg(dir.path())
                   .toUtf8());
    file.close();
    Load();

    EXPECT_EQ(map.CacheFolder, dir.path() + "/maps,old");
    EXPECT_EQ(AppConfig().ElevationFolder, dir.path() + "/my ele, 2");
    EXPECT_TRUE(QFileInfo(dir.path() + "/my ele, 2").isDir());
    EXPECT_EQ(AppConfig().Hosts.OsmTiles, "quoted,host");
    EXPECT_EQ(AppConfig().Hosts.ProjectTiles, "first,second");
    EXPECT_EQ(map.CacheRefreshAfterDays, 3) << "not a number";
}

TEST(FolderExpansion, FollowsTheSeparatorRules)
{
    if (QDir::separator() != QLatin1Char('/'))
        GTEST_SKIP() << "the table is written for '/' as the native separator";
    struct Case {
        const char *Value;
        const char *Home;
        const char *Expected;
    };
    const std::vector<Case> cases = {
        {R"(%HOME%\velmora\Torvix\cache\map)", "/home/u/.local/share", "/home/u/.local/share/velmora/Torvix/cache/map"},
        {"/maps/cache/", "/h", "/maps/cache"},            // one native trailing separator goes
        {R"(\maps\cache\)", "/h", "/maps/cache/"},         // a foreign one becomes native and stays
        {"/maps/cache//", "/h", "/maps/cache/"},          // only one is removed
        {"%HOME%/a/%HOME%", "/h", "/h/a//h"},             // every occurrence
        {"%home%/a", "/h", "%home%/a"},                   // case-sensitive
        {R"(%HOME%\cache)", "", "/cache"},                // no data folder known
        {"", "/h", ""},
        {"/", "/h", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandFolder(c.Value, c.Home), QString(c.Expected)) << c.Value;
}

TEST_F(ConfigTest, ValuesAreReadWithTheirDefaultsAndBooleansWrittenAsDigits)
{
    TConfigStore store;
    store.WriteInteger("TileCache", "RefreshDays", 12);
    store.WriteString("TileCache", "Text", "12");
    store.WriteString("TileCache", "Junk", "abc");
    store.WriteString("TileCache", "Huge", "99999999999");
    store.WriteBool("Display", "On", true);
    store.WriteBool("Display", "Off", false);
    store.WriteString("Display", "Word", "true");
    store.Sync();

    EXPECT_EQ(store.ReadInteger("TileCache", "RefreshDays", 3), 12);
    EXPECT_EQ(store.ReadInteger("TileCache", "Text", 3), 12);
    EXPECT_EQ(store.ReadInteger("TileCache", "Junk", 3), 3);
    EXPECT_EQ(store.ReadInteger("TileCache", "Huge", 3), 3);
    EXPECT_EQ(store.ReadInteger("TileCache", "Missing", 3), 3);
    EXPECT_EQ(QSettings().value("Display/On").toString(), "1");
    EXPECT_EQ(QSettings().value("Display/Off").toString(), "0");
    EXPECT_TRUE(store.ReadBool("Display", "On", false));
    EXPECT_FALSE(store.ReadBool("Display", "Off", true));
    EXPECT_TRUE(store.ReadBool("Display", "Word", true)) << "not a number: the default";
    EXPECT_FALSE(store.ReadBool("Display", "Word", false));
    EXPECT_EQ(store.ReadString("Folders", "Missing", "dflt"), "dflt");

    EXPECT_TRUE(store.Contains("Display", "On"));
    store.Remove("Display", "On");
    EXPECT_FALSE(store.Contains("Display", "On"));
}

TEST(SystemProxy, SplitsTheProxyText)
{
    struct Case {
        const char *Text;
        const char *Server;
        int Port;
    };
    const std::vector<Case> cases = {
        {"proxyhost:8080", "proxyhost", 8080},
        {"ftp=f:21;http=p:3128;https=p:443", "p", 3128},
        {"proxyhost", "proxyhost", 0},
        {"host:", "host", 0},
        {"host::8080", "host", 8080},
        {"host:abc", "host", 0},
        {";;http=p:1;;", "p", 1},
        {"ftp=f:21;https=s:443", "before", 99}, // no "http=" entry: unchanged
        {"", "", 0},
    };
    for (const Case &c : cases) {
        QString server = "before";
        int port = 99;
        SplitProxyText(c.Text, server, port);
        EXPECT_EQ(server, QString(c.Server)) << c.Text;
        EXPECT_EQ(port, c.Port) << c.Text;
    }
}

TEST(SystemProxy, ParsesProxyUrls)
{
    struct Case {
        const char *Value;
        TProxyAddress Expected;
    };
    const std::vector<Case> cases = {
        {"http://proxy.example:3128/", {"proxy.example", 3128, "", ""}},
        {"proxy.example:8080", {"proxy.example", 8080, "", ""}},
        {"http://alice:s3cr%40t@proxy:8080", {"proxy", 8080, "alice", "s3cr@t"}},
        {"http://u:p@ss@host:1/path", {"host", 1, "u", "p@ss"}},
        {"https://bob@proxy/", {"proxy", 0, "bob", ""}},
        {"  http://proxy:81  ", {"proxy", 81, "", ""}},
    };
    for (const Case &c : cases) {
        TProxyAddress parsed;
        ParseProxyUrl(c.Value, parsed);
        EXPECT_EQ(parsed.Server, c.Expected.Server) << c.Value;
        EXPECT_EQ(parsed.Port, c.Expected.Port) << c.Value;
        EXPECT_EQ(parsed.User, c.Expected.User) << c.Value;
        EXPECT_EQ(parsed.Password, c.Expected.Password) << c.Value;
    }
}

TEST(SystemProxy, ComesFromTheEnvironment)
{
    EnvironmentGuard env;
    env.Unset("http_proxy");
    env.Unset("HTTP_PROXY");
    QString server = "kept";
    int port = 3128;
    EXPECT_FALSE(GetSystemProxy(server, port));
    EXPECT_EQ(server, "kept");
    EXPECT_EQ(port, 3128);

    env.Set("http_proxy", "");
    env.Set("HTTP_PROXY", "http://upper:1/");
    EXPECT_TRUE(GetSystemProxy(server, port));
    EXPECT_EQ(server, "upper");
    EXPECT_EQ(port, 1);

    env.Set("http_proxy", "lower:2");
    EXPECT_TRUE(GetSystemProxy(server, port));
    EXPECT_EQ(server, "lower");
    EXPECT_EQ(port, 2);
}

TEST_F(ConfigTest, ProxyComesFromTheSettingsOrTheSystem)
{
    struct Case {
        const char *Name;
        const char *Environment;                 // http_proxy, nullptr: unset
        std::optional<const char *> StoredServer; // nullopt: not stored
        std::optional<const char *> StoredPort;
        const char *Server;
        int Port;
        const char *User;
        const char *Password;
    };
    const std::vector<Case> cases = {
        {"system proxy, server stored empty", "http://alice:pw@sysproxy:8080/", "", std::nullopt, "sysproxy", 8080, "alice", "pw"},
        {"system proxy, nothing stored", "sysproxy", std::nullopt, std::nullopt, "sysproxy", 0, "", ""},
        {"own server, port 0 takes the system's", "http://alice:pw@sysproxy:8080", "own", "0", "own", 8080, "", ""},
        {"own server without a system proxy", nullptr, "own", std::nullopt, "own", 3128, "", ""},
        {"own server and port", nullptr, "own", "81", "own", 81, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QSettings().clear();
        ClearHttpProxySettings();
        if (c.Environment)
            env.Set("http_proxy", c.Environment);
        else
            env.Unset("http_proxy");
        if (c.StoredServer)
            Write("Options", "ProxyServer", *c.StoredServer);
        if (c.StoredPort)
            Write("Options", "ProxyPort", *c.StoredPort);
        secrets.IsAvailable = false;
        Load();

        const TNetAccessConfig net = HTTPPool().NetAccessConfig();
        EXPECT_TRUE(net.UseProxy);
        EXPECT_EQ(net.ProxyServer, QString(c.Server));
        EXPECT_EQ(net.ProxyPort, c.Port);
        EXPECT_EQ(net.ProxyUsername, QString(c.User));
        EXPECT_EQ(net.ProxyPassword, QString(c.Password));
        EXPECT_EQ(net.ProxyRequireAuth, !QString(c.User).isEmpty());
        EXPECT_EQ(net.ConnectTimeout, 1000);
        const THttpProxySettings transfer = HttpProxySettings();
        EXPECT_EQ(transfer.Host, QString(c.Server));
        EXPECT_EQ(transfer.Port, QString::number(c.Port));
        EXPECT_EQ(transfer.User, QString(c.User));
        EXPECT_EQ(transfer.Password, QString(c.Password));
        EXPECT_EQ(AppConfig().ProxyServer, QString(c.Server));
    }
}

TEST_F(ConfigTest, ClearingTheServerSwitchesOnlyThePoolsProxyOff)
{
    Write("Options", "ProxyServer", "own");
    Load();
    Write("Options", "ProxyServer", "");
    Load();
    EXPECT_FALSE(HTTPPool().NetAccessConfig().UseProxy);
    EXPECT_EQ(HttpProxySettings().Host, "own");
}

TEST_F(ConfigTest, PasswordMovesFromTheFileIntoTheSecretStore)
{
    Write("Options", "ProxyServer", "own");
    Write("Options", "ProxyUsername", "carol");
    Write("Options", "ProxyPassword", "from-file");
    Load();

    EXPECT_EQ(secrets.Secrets.value("ProxyPassword"), "from-file");
    EXPECT_EQ(FilePassword(), "<none>");
    QSettings().sync();
    EXPECT_FALSE(AllSettingsFiles().contains("from-file"));
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPassword, "from-file");
    EXPECT_EQ(HttpProxySettings().Password, "from-file");

    // The next start finds it in the store alone.
    Load();
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPassword, "from-file");
}

TEST_F(ConfigTest, PasswordStaysInTheFileWhileTheStoreCannotTakeIt)
{
    struct Case {
        const char *Name;
        bool Available;
        bool AcceptsWrites;
    };
    for (const Case &c : {Case{"no store", false, false}, Case{"store refuses", true, false}}) {
        SCOPED_TRACE(c.Name);
        Write("Options", "ProxyServer", "own");
        Write("Options", "ProxyUsername", "carol");
        Write("Options", "ProxyPassword", "from-file");
        secrets.IsAvailable = c.Available;
        secrets.AcceptsWrites = c.AcceptsWrites;
        Load();
        EXPECT_EQ(FilePassword(), "from-file");
        EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPassword, "from-file");
        EXPECT_TRUE(secrets.Secrets.isEmpty());
    }
}

TEST_F(ConfigTest, EnvironmentPasswordServesOnlyWhenNothingIsStored)
{
    env.Set("http_proxy", "http://alice:env-pw@sysproxy:8080/");
    secrets.IsAvailable = false;
    Load();
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPassword, "env-pw");

    secrets.IsAvailable = true;
    secrets.Secrets["ProxyPassword"] = "stored-pw";
    Write("Options", "ProxyUsername", "carol");
    Load();
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyUsername, "carol");
    EXPECT_EQ(HTTPPool().NetAccessConfig().ProxyPassword, "stored-pw") << "the environment's password is not paired with the stored user";
}

TEST_F(ConfigTest, SecretStoreIsAskedOnlyWithAProxyUserName)
{
    struct Case {
        const char *Name;
        const char *Server;   // nullptr: not stored
        const char *User;     // nullptr: not stored
        const char *Password; // in the settings file; nullptr: none
        bool Asked;
    };
    const Case cases[] = {
        {"no proxy", nullptr, nullptr, nullptr, false},
        {"proxy without a user", "own", nullptr, nullptr, false},
        {"user name stored empty", "own", "", nullptr, false},
        {"password in the file but no user", "own", nullptr, "from-file", false},
        {"proxy user", "own", "carol", nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QSettings().clear();
        secrets.Asked = 0;
        secrets.Secrets["ProxyPassword"] = "stored-pw";
        if (c.Server)
            Write("Options", "ProxyServer", c.Server);
        if (c.User)
            Write("Options", "ProxyUsername", c.User);
        if (c.Password)
            Write("Options", "ProxyPassword", c.Password);
        Load();
        EXPECT_EQ(secrets.Asked > 0, c.Asked);
        if (c.Password) {
            EXPECT_EQ(FilePassword(), c.Password) << "kept where it is";
        }
    }
}

// A session bus of the test's own, with no secret service on it: the state of a CI machine
// that runs D-Bus.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        FDaemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (FDaemon.waitForStarted(3000) && FDaemon.waitForReadyRead(3000))
            Address = FDaemon.readLine().trimmed();
    }
    ~PrivateSessionBus()
    {
        FDaemon.kill();
        FDaemon.waitForFinished(3000);
    }
    QByteArray Address;

private:
    QProcess FDaemon;
};

TEST(KeychainSecretStore, FailsFastAndNeverFallsBackToPlainText)
{
    PrivateSessionBus bus;
    EnvironmentGuard env;
    env.Unset("DBUS_SESSION_BUS_ADDRESS");
    std::vector<QByteArray> addresses = {"", "unix:path=/nonexistent/torvix-test-bus"};
    if (!bus.Address.isEmpty()) // dbus-daemon is installed
        addresses.push_back(bus.Address);
    for (const QByteArray &address : addresses) {
        SCOPED_TRACE(address.isEmpty() ? "no session bus" : address.constData());
        if (!address.isEmpty())
            env.Set("DBUS_SESSION_BUS_ADDRESS", address);
        TKeychainSecretStore store(std::chrono::milliseconds(3000));
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(store.Write("ProxyPassword", "keychain-secret"));
        EXPECT_FALSE(store.Read("ProxyPassword").has_value());
        EXPECT_FALSE(store.Available());
        EXPECT_LT(timer.elapsed(), 2500);
        QSettings().sync();
        EXPECT_FALSE(AllSettingsFiles().contains("keychain-secret"));
    }
}

} // namespace

// A pause of no time and a negative hysteresis mean nothing: such values stand for the
// defaults; a hysteresis of 0 counts every metre.
TEST_F(ConfigTest, StatisticsThresholdsComeFromTheOptions)
{
    const std::vector<std::tuple<const char *, const char *, double, double>> table{
        {nullptr, nullptr, 60, 5}, {"30", "2", 30, 2}, {"0", "0", 60, 0}, {"-5", "-1", 60, 5}, {"x", "y", 60, 5}};
    for (const auto &[pause, hysteresis, expectedPause, expectedHysteresis] : table) {
        QSettings().clear();
        if (pause != nullptr) {
            Write("Options", "StatisticsPauseSeconds", pause);
            Write("Options", "StatisticsHysteresisMetres", hysteresis);
        }
        Load();
        EXPECT_EQ(AppConfig().TrackStatistics.PauseSeconds, expectedPause) << (pause ? pause : "none");
        EXPECT_EQ(AppConfig().TrackStatistics.HysteresisMetres, expectedHysteresis) << (pause ? pause : "none");
    }
}
