/*
 * Checks how many connections tile tasks open to one host. A slow server gets many tiles at once
 * while a quick one gets a single tile, and the test servers count the connections opened and the
 * most in use at the same time. The per-host limit comes from MaxConnectionsPerHost, which the
 * fixture restores to 2.
 */
#include "TileTaskFixture.h"

#include "EventWait.h"

#include <algorithm>
#include <vector>

namespace {

using TileConnections = TileTaskTest;

TEST_F(TileConnections, OneHostGetsAtMostTheAllowedConnectionsAndOtherHostsDoNotWaitForIt)
{
    const QByteArray png = PngTile(0xFF336699);
    // Each answer from this server is held 60 ms, so 16 tiles over 2 connections take about 8
    // rounds, some 480 ms. That leaves time for the quick host's tile to finish first.
    TileTestServer &slow = Serve([&](const std::string &) { return TileTestServer::Answer{200, png, "image/png", {}, std::chrono::milliseconds(60)}; });
    TileTestServer &quick = Serve([&](const std::string &) { return TileTestServer::Answer{200, png}; });

    constexpr int SlowTiles = 16;
    std::vector<TileOutcome> slowTiles(SlowTiles);
    for (int i = 0; i < SlowTiles; ++i)
        Load(slowTiles[i], slow.Url("/10/" + std::to_string(i) + "/5.png"), i, 5, 10, store);
    TileOutcome other;
    Load(other, quick.Url("/10/99/5.png"), 99, 5, 10, store);

    ASSERT_TRUE(ProcessEventsUntil([&] { return other.done(); }));
    const auto slowDone = std::count_if(slowTiles.begin(), slowTiles.end(), [](const TileOutcome &o) { return o.done(); });
    EXPECT_LT(slowDone, SlowTiles) << "the other host's tile waited for the busy host";
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return std::all_of(slowTiles.begin(), slowTiles.end(), [](const TileOutcome &o) { return o.done(); });
    }));
    for (const TileOutcome &o : slowTiles)
        EXPECT_EQ(o.state, TMapTileLoadedState::mtlsOnline);
    // No more than 2 connections are opened in all, so the 16 tiles share kept-alive connections.
    EXPECT_LE(slow.Connections(), 2);
    EXPECT_EQ(slow.MostAtOnce(), 2) << "both allowed connections are used";
}

TEST_F(TileConnections, TheLimitComesFromTheSetting)
{
    MaxConnectionsPerHost = 1;
    const QByteArray png = PngTile(0xFF336699);
    TileTestServer &server = Serve([&](const std::string &) { return TileTestServer::Answer{200, png, "image/png", {}, std::chrono::milliseconds(20)}; });
    std::vector<TileOutcome> tiles(6);
    for (int i = 0; i < 6; ++i)
        Load(tiles[i], server.Url("/9/" + std::to_string(i) + "/1.png"), i, 1, 9, store);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return std::all_of(tiles.begin(), tiles.end(), [](const TileOutcome &o) { return o.done(); });
    }));
    // With a limit of 1, all six tiles go over one connection, one after another.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(server.MostAtOnce(), 1);
}

} // namespace
