#include "CrsTransform.h"

#include "KxError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The worked example of the Krovak projection in EPSG's guidance note 7-2 (X 1050538.63,
// Y 568991.00 south-west; 50°12'32.442"N 16°50'59.179"E on S-JTSK), as Krovak East North.
// The shift from S-JTSK to WGS 84 moves it by about a hundred metres.
constexpr double KrovakX = -568991.00;
constexpr double KrovakY = -1050538.63;
constexpr double KrovakLat = 50.20901;
constexpr double KrovakLon = 16.84977;

TEST(CrsTransform, WholeArraysGoToLongitudeLatitudeAndBack)
{
    const TCrsTransform krovak("EPSG:5514");
    ASSERT_FALSE(krovak.IsWgs84());
    std::vector<double> x{KrovakX, KrovakX + 1000, HUGE_VAL};
    std::vector<double> y{KrovakY, KrovakY - 1000, 0};
    EXPECT_EQ(krovak.ToWgs84(x.data(), y.data(), x.size()), 2u);
    // Longitude first, although EPSG gives latitude first.
    EXPECT_NEAR(x[0], KrovakLon, 0.005);
    EXPECT_NEAR(y[0], KrovakLat, 0.005);
    EXPECT_TRUE(std::isnan(x[2]) && std::isnan(y[2])) << "a point PROJ cannot place is marked, not moved";
    krovak.FromWgs84(x.data(), y.data(), 2);
    EXPECT_NEAR(x[0], KrovakX, 0.01);
    EXPECT_NEAR(y[1], KrovakY - 1000, 0.01);
}

TEST(CrsTransform, WGS84InAnySpellingNeedsNothing)
{
    for (const char *definition :
         {"EPSG:4326", "urn:ogc:def:crs:OGC:1.3:CRS84", "OGC:CRS84",
          R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
          R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])"}) {
        const TCrsTransform wgs84(definition);
        EXPECT_TRUE(wgs84.IsWgs84()) << definition;
    }
    // Degrees on another datum do move.
    EXPECT_FALSE(TCrsTransform("EPSG:4267").IsWgs84()) << "NAD27";
}

TEST(CrsTransform, DefinitionsPROJCannotReadAreRefusedWithItsReason)
{
    for (const char *definition : {"PROJCS[\"broken\",", "EPSG:999999", "not a system"}) {
        try {
            TCrsTransform transform(definition);
            ADD_FAILURE() << definition << " was accepted";
        } catch (const EKxError &e) {
            EXPECT_FALSE(e.Message().isEmpty()) << definition;
        }
    }
}

// Each thread has its own PROJ context and cache; loads on several threads at once must
// neither share nor race on them.
TEST(CrsTransform, ThreadsTransformAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<double> results(4, 0);
    const double expected[] = {KrovakLat, 48.1486};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &results] {
            for (int round = 0; round < 20; ++round) {
                const TCrsTransform transform(t % 2 == 0 ? "EPSG:5514" : "EPSG:32633");
                double x = t % 2 == 0 ? KrovakX : 656769;
                double y = t % 2 == 0 ? KrovakY : 5334965;
                transform.ToWgs84(&x, &y, 1);
                results[static_cast<std::size_t>(t)] = y;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (std::size_t t = 0; t < results.size(); ++t)
        EXPECT_NEAR(results[t], expected[t % 2], 0.005);
}

TEST(CrsTransform, EpsgCodesAreNamedByPROJ)
{
    bool projected = false;
    EXPECT_EQ(EpsgSystemName(5514, &projected), QStringLiteral("S-JTSK / Krovak East North"));
    EXPECT_TRUE(projected);
    EXPECT_EQ(EpsgSystemName(27700), QStringLiteral("OSGB36 / British National Grid"));
    EXPECT_FALSE(EpsgSystemName(4326, &projected).isEmpty());
    EXPECT_FALSE(projected);
    EXPECT_TRUE(EpsgSystemName(999999).isEmpty());
}

} // namespace

namespace {

// A grid of samples stands in for PROJ over an area only where it agrees with PROJ.
TEST(CrsTransform, AGridOfSamplesAgreesWithPROJWithinMillimetres)
{
    // Czechia and Slovakia in Krovak East North, and a little beyond.
    const double minX = -910000, minY = -1250000, maxX = -150000, maxY = -930000;
    TCrsTransform approximate("EPSG:5514");
    ASSERT_TRUE(approximate.ApproximateOver(minX, minY, maxX, maxY));
    const TCrsTransform exact("EPSG:5514");
    std::vector<double> ax, ay;
    std::uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0; };
    for (int i = 0; i < 20000; ++i) {
        ax.push_back(minX + (maxX - minX) * next());
        ay.push_back(minY + (maxY - minY) * next());
    }
    // Outside the area, points are still transformed exactly.
    ax.push_back(minX - 50000);
    ay.push_back(minY - 50000);
    std::vector<double> ex = ax, ey = ay;
    EXPECT_EQ(approximate.ToWgs84(ax.data(), ay.data(), ax.size()), ax.size());
    exact.ToWgs84(ex.data(), ey.data(), ex.size());
    double worst = 0;
    for (std::size_t i = 0; i < ax.size(); ++i)
        worst = std::max({worst, std::fabs(ax[i] - ex[i]), std::fabs(ay[i] - ey[i])});
    EXPECT_LT(worst, 1e-7) << "degrees";

    // Across the antimeridian longitudes jump: no smooth surface to sample.
    TCrsTransform mercator("EPSG:3857");
    EXPECT_FALSE(mercator.ApproximateOver(19900000, 0, 20100000, 100000));
    EXPECT_FALSE(mercator.ApproximateOver(0, 0, 0, 0)) << "no area";
}

} // namespace
