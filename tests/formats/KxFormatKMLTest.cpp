/*
 * Checks that ParseKML turns KML placemark geometries into markers, track points and tracks in a
 * MemorySink without emitting messages. Kml wraps a body in a declaration, a kml root carrying the
 * KML and gx namespaces, and a Document element. TKmlCase pairs such a document with the counts it
 * must give, and the first test runs each case through a fresh sink and MessageCapture. The
 * remaining tests check how a point gathers its name, time and altitude, how track times pair with
 * positions, which entities resolve, and what a truncated document keeps and reports.
 */
#include "KxFormatKML.h"

#include "GpxTestSupport.h"
#include "MemorySink.h"
#include "MessageCapture.h"

#include <gtest/gtest.h>

namespace {

QByteArray Kml(const QByteArray &Body)
{
    // Only Body varies. A case that needs no namespace, or its own root, passes a raw document
    // instead, as the prefix case below does.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document>"
        + Body + "</Document></kml>\n";
}

// The expected result of one document: markers are counted from sink.markers, points from
// sink.vectors and tracks from TrackCount(), and What names the case in failure output.
struct TKmlCase {
    const char *What;
    QByteArray Document;
    std::size_t Markers;
    std::size_t Points;
    int Tracks;
};

TEST(KxFormatKML, RecordsMapAsTheFormatsGeometriesSay)
{
    // Worked counts: the polygon's outer and inner rings give 4 + 4 = 8 points in 2 tracks, with
    // the closing points kept. The nested MultiGeometry gives 1 marker and 2 + 4 = 6 points, and
    // the multitrack gives 2 + 1 = 3 points. Only the last plain Placemark of the overlay case
    // counts. In the last case, 181,0 and 0,91 fall off the globe and nan and inf are not finite,
    // so three points remain.
    const TKmlCase cases[] = {
        {"a polygon gives a track per ring, points as written",
         Kml("<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing>"
             "</outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>.2,.2 .3,.2 .2,.3 .2,.2</coordinates>"
             "</LinearRing></innerBoundaryIs></Polygon></Placemark>"),
         0, 8, 2},
        {"multigeometry, nested, gives each part",
         Kml("<Folder><Folder><Placemark><MultiGeometry><Point><coordinates>1,2</coordinates></Point>"
             "<LineString><coordinates>1,2 3,4</coordinates></LineString><MultiGeometry><LinearRing>"
             "<coordinates>0,0 1,1 0,1 0,0</coordinates></LinearRing></MultiGeometry></MultiGeometry></Placemark>"
             "</Folder></Folder>"),
         1, 6, 2},
        {"a multitrack gives a track per track",
         Kml("<Placemark><gx:MultiTrack><gx:Track><gx:coord>1 2 3</gx:coord><gx:coord>1 3 3</gx:coord></gx:Track>"
             "<gx:Track><gx:coord>2 2</gx:coord></gx:Track></gx:MultiTrack></Placemark>"),
         0, 3, 2},
        {"the 2.3 Track in the plain namespace",
         Kml("<Placemark><Track><when>2020-01-01T00:00:00Z</when><coord>1 2 3</coord></Track></Placemark>"), 0, 1, 1},
        {"geometries without coordinates give nothing",
         Kml("<Placemark><Point/></Placemark><Placemark><Point><coordinates> </coordinates></Point></Placemark>"
             "<Placemark><gx:Track><when>2020-01-01T00:00:00Z</when></gx:Track></Placemark>"
             "<Placemark><LineString></LineString></Placemark>"),
         0, 0, 0},
        {"overlays, network links, models and a tour's edits give nothing",
         Kml("<GroundOverlay><gx:LatLonQuad><coordinates>1,1 2,1 2,2 1,2</coordinates></gx:LatLonQuad></GroundOverlay>"
             "<PhotoOverlay><Point><coordinates>1,2</coordinates></Point></PhotoOverlay>"
             "<NetworkLink><Link><href>http://127.0.0.1:9/x.kml</href></Link></NetworkLink>"
             "<Placemark><Model><Location><longitude>1</longitude><latitude>2</latitude></Location></Model></Placemark>"
             "<gx:Tour><gx:Playlist><gx:AnimatedUpdate><Update><Change><Placemark targetId='p'><Point>"
             "<coordinates>5,5</coordinates></Point></Placemark></Change><Create><Folder><Placemark><Point>"
             "<coordinates>6,6</coordinates></Point></Placemark></Folder></Create></Update></gx:AnimatedUpdate>"
             "</gx:Playlist></gx:Tour><Placemark><Point><coordinates>7,7</coordinates></Point></Placemark>"),
         1, 0, 0},
        {"commented-out placemarks, even ones holding \">\", give nothing",
         Kml("<!-- <Placemark><Point><coordinates>1,2</coordinates></Point></Placemark> a > b -->"
             "<Placemark><Point><coordinates>3,4</coordinates></Point></Placemark>"),
         1, 0, 0},
        {"KML without a namespace, and with a prefix",
         "<kml><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark></kml>"
         "<k:kml xmlns:k='http://www.opengis.net/kml/2.2'><k:Placemark><k:LineString><k:coordinates>1,2 3,4"
         "</k:coordinates></k:LineString></k:Placemark></k:kml>",
         1, 2, 1},
        {"tuples apart by any white space, blanks around commas forgiven, off the globe skipped",
         Kml("<Placemark><LineString><coordinates>\n\t1,2,3\t4 , 5\r\n181,0 0,91 nan,1 1,inf 1 6,7\n"
             "</coordinates></LineString></Placemark>"),
         0, 3, 1},
    };
    // Each case gets its own sink and capture, so counts and messages never carry over between
    // cases.
    for (const TKmlCase &c : cases) {
        MemorySink sink;
        MessageCapture messages;
        ParseKML(c.Document, sink);
        EXPECT_EQ(sink.markers.size(), c.Markers) << c.What;
        EXPECT_EQ(sink.vectors.size(), c.Points) << c.What;
        EXPECT_EQ(sink.TrackCount(), c.Tracks) << c.What;
        EXPECT_TRUE(messages.Messages.isEmpty()) << c.What << ": " << qPrintable(messages.Messages.join('|'));
    }
}

TEST(KxFormatKML, APointTakesItsPlacemarksNameTimeAndAltitudeInAnyOrder)
{
    // The first placemark gives its name and time after its Point, while the second gives its name
    // before it, so the order of children must not matter.
    MemorySink sink;
    ParseKML(Kml("<Placemark><Point><coordinates>17.25,48.5,312.5</coordinates></Point>"
                 "<name><![CDATA[Caf\xC3\xA9 <b>&amp;</b>]]> &amp; bar</name>"
                 "<TimeStamp><when>2013-05-12T10:20:30Z</when></TimeStamp></Placemark>"
                 "<Placemark><name>Second</name><Point><coordinates>1,2</coordinates></Point></Placemark>"),
             sink);
    ASSERT_EQ(sink.markers.size(), 2u);
    const TMapMarkerRecord &first = *sink.markers[0];
    // The CDATA section is kept verbatim, markup and the literal &amp; included, while the &amp;
    // outside it decodes to a plain ampersand.
    EXPECT_EQ(first.Name, QString::fromUtf8("Caf\xC3\xA9 <b>&amp;</b> & bar"));
    EXPECT_FLOAT_EQ(first.LonLat.X, 17.25f);
    EXPECT_FLOAT_EQ(first.LonLat.Y, 48.5f);
    EXPECT_FLOAT_EQ(first.Ele, 312.5f);
    EXPECT_DOUBLE_EQ(first.Time, Day20130512 + At102030);
    EXPECT_EQ(sink.markers[1]->Name, QStringLiteral("Second"));
    // A placemark without a TimeStamp keeps a time of 0.
    EXPECT_EQ(sink.markers[1]->Time, 0);
}

TEST(KxFormatKML, TrackTimesPairWithPositionsInOrderWhicheverComesFirst)
{
    MemorySink sink;
    ParseKML(Kml("<Placemark><gx:Track><when>2013-05-12T10:20:30Z</when><when>2013-05-12T10:20:31Z</when>"
                 "<when>2013-05-12T10:20:32Z</when><gx:coord/><gx:coord>1 2 3</gx:coord><gx:coord>1 3 4</gx:coord>"
                 "</gx:Track></Placemark>"
                 "<Placemark><gx:Track><gx:coord>5 6</gx:coord><when>2013-05-12T10:20:33Z</when></gx:Track></Placemark>"),
             sink);
    // The empty coord gives no point but still uses up the first when. The two points of the first
    // track therefore get 10:20:31 and 10:20:32, that is 1 and 2 times 1 / 86400 of a day after
    // the base time. The second track's coord comes before its when and still pairs with 10:20:33.
    ASSERT_EQ(sink.vectors.size(), 3u);
    EXPECT_DOUBLE_EQ(sink.vectors[0]->Time, Day20130512 + At102030 + 1 / 86400.0); // the empty coord took the first
    EXPECT_FLOAT_EQ(sink.vectors[0]->Ele, 3);
    EXPECT_DOUBLE_EQ(sink.vectors[1]->Time, Day20130512 + At102030 + 2 / 86400.0);
    // EndOfTrack on the first track's last point separates it from the second placemark's track.
    EXPECT_TRUE(sink.vectors[1]->EndOfTrack);
    EXPECT_DOUBLE_EQ(sink.vectors[2]->Time, Day20130512 + At102030 + 3 / 86400.0);
}

TEST(KxFormatKML, EntitiesBeyondThePredefinedAreNeverResolved)
{
    MemorySink sink;
    // The internal subset declares an external SYSTEM entity and nested entities. None of them is
    // expanded, so their references stay as literal text, while the character reference &#65;
    // becomes A.
    ParseKML("<?xml version='1.0'?><!DOCTYPE kml [<!ENTITY ent SYSTEM 'file:///etc/passwd'>"
             "<!ENTITY lol 'lol'><!ENTITY lol2 '&lol;&lol;&lol;&lol;'>]>"
             "<kml><Placemark><name>&ent;&lol2;&#65;</name><Point><coordinates>1,2</coordinates></Point></Placemark></kml>",
             sink);
    ASSERT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.markers[0]->Name, QStringLiteral("&ent;&lol2;A"));
}

TEST(KxFormatKML, ADocumentCutShortKeepsWhatWasReadAndSaysSo)
{
    const QByteArray whole = Kml("<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>"
                                 "<Placemark><LineString><coordinates>1,2 3,4 5,6</coordinates></LineString></Placemark>");
    MemorySink sink;
    // The cut falls just before 5,6, so the LineString has read only 1,2 and 3,4. The marker and
    // those two points survive as one track, and the sink is told the document ends early.
    ParseKML(whole.left(whole.indexOf("5,6")), sink);
    EXPECT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.vectors.size(), 2u);
    EXPECT_EQ(sink.TrackCount(), 1);
    EXPECT_EQ(sink.Told(), QStringList{QStringLiteral("ends early")});

    // The same sink then reads the whole document and is told nothing.
    ParseKML(whole, sink);
    EXPECT_TRUE(sink.Told().isEmpty());
}

} // namespace
