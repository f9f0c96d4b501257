/*
 * Helpers for GPX tests: a sink whose new markers and vectors carry an elevation of 100, a wrapper
 * that puts a body inside a GPX 1.1 document, a file reader, and a guard that caps file size while
 * it lives.
 */
#pragma once

#include "MemorySink.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// Days since 1899-12-30 of 2013-05-12, and the time of day 10:20:30.
constexpr double Day20130512 = 41406;
// 10:20:30 is 37230 seconds, about 0.4309 of a day.
constexpr double At102030 = (10 * 3600 + 20 * 60 + 30) / 86400.0;

// A layer whose elevation grid gives 100 m everywhere.
class GridSink : public MemorySink {
public:
    TMapMarkerRecord &NewMarker(float Lon, float Lat) override
    {
        // The base class makes and stores the record; only its Ele is changed afterwards.
        auto &m = MemorySink::NewMarker(Lon, Lat);
        m.Ele = 100;
        return m;
    }
    TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) override
    {
        auto &v = MemorySink::NewVector(Lon, Lat, EndPoint);
        v.Ele = 100;
        return v;
    }
};

inline QByteArray Gpx(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\">\n" + body + "\n</gpx>\n";
}

inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return f.readAll();
}

// Writes beyond Bytes fail as on a full disk, for root as for anyone.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is set, so a write past the limit fails with an error
    // instead of ending the process.
    explicit FileSizeLimit(rlim_t Bytes) : FPreviousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &FPrevious);
        rlimit limit = FPrevious;
        limit.rlim_cur = Bytes;
        // Only the soft limit is lowered; if setrlimit refuses, Active reports false.
        FActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // Restores the saved limit and the previous handler. Copying is deleted so that this
        // happens once.
        setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool Active() const { return FActive; }

private:
    rlimit FPrevious{};
    void (*FPreviousHandler)(int);
    bool FActive = false;
};
