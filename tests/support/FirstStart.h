#pragma once

// How the test suites and the benchmarks start the program: in a private set of XDG
// folders (no user's settings, caches or data are read or written) and with the settings of
// a program started once before, so no window opens the first start's modal download offer.
// Header only: the benchmarks use it without the test libraries.

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// The one value a start "as after the first start" finds: the download offer was made.
inline constexpr const char *StartupOfferKey = "Options/DownloadManagerStartup";

// Empty settings but for the download offer already made. Needs the application's
// organisation and name set.
inline void SettingsAsAfterFirstStart()
{
    QSettings settings;
    settings.clear();
    settings.setValue(QLatin1String(StartupOfferKey), QStringLiteral("0"));
    settings.sync();
}

// Creates private XDG folders (config, data, cache, runtime) in a new temporary folder and
// points the environment at them; made before the QApplication, removed with the object.
class TPrivateHome {
public:
    TPrivateHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvix-home-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        FHome = pattern;
        for (const char *sub : {"config", "data", "cache", "runtime"})
            std::filesystem::create_directory(FHome / sub);
        std::filesystem::permissions(FHome / "runtime", std::filesystem::perms::owner_all);
        setenv("XDG_CONFIG_HOME", (FHome / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (FHome / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (FHome / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (FHome / "runtime").c_str(), 1);
        setenv("LANGUAGE", "en", 1); // the interface in English, whatever the machine's language
        // The offscreen platform's own screen is 800 x 800, smaller than the window's
        // layout; windows are never opened larger than their screen.
        std::ofstream(FHome / "screen.json")
            << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080}]})";
    }

    // The offscreen platform with a full-HD screen, for QT_QPA_PLATFORM.
    std::string OffscreenPlatform() const { return "offscreen:configfile=" + (FHome / "screen.json").string(); }
    ~TPrivateHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FHome, ignored);
    }
    TPrivateHome(const TPrivateHome &) = delete;
    TPrivateHome &operator=(const TPrivateHome &) = delete;

private:
    std::filesystem::path FHome;
};
