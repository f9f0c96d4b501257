/*
 * Tests ParseTCX, which turns each Track of a TCX document into a map track of its positioned
 * Trackpoints and each positioned CoursePoint into a marker. Tcx wraps a body in the namespaced
 * root element, and Point builds one Trackpoint with optional elements before its Position, so
 * tests can assemble documents inline.
 */
#include "KxFormatTCX.h"

#include "GpxTestSupport.h"
#include "MemorySink.h"
#include "MessageCapture.h"

#include <gtest/gtest.h>

namespace {

QByteArray Tcx(const QByteArray &Body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
           "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
        + Body + "</TrainingCenterDatabase>\n";
}

QByteArray Point(const char *Lat, const char *Lon, const char *Extra = "")
{
    return QByteArray("<Trackpoint>") + Extra + "<Position><LatitudeDegrees>" + Lat + "</LatitudeDegrees><LongitudeDegrees>"
        + Lon + "</LongitudeDegrees></Position></Trackpoint>";
}

TEST(KxFormatTCX, EveryTrackOfLapsAndCoursesIsATrackOfItsPositionedPoints)
{
    MemorySink sink;
    MessageCapture messages;
    ParseTCX(Tcx("<Activities><Activity Sport='Biking'><Id>2013-05-12T10:20:30Z</Id><Creator><Name>Edge</Name></Creator>"
                 "<Lap><Track>"
                 + Point("48.5", "17.25",
                         "<Time>2013-05-12T10:20:30Z</Time><AltitudeMeters>312.5</AltitudeMeters>")
                 + "<Trackpoint><Time>2013-05-12T10:20:31Z</Time><HeartRateBpm><Value>90</Value></HeartRateBpm>"
                   "</Trackpoint>"
                 + Point("48.6", "17.3") + "</Track></Lap>"
                 + "<Lap><Track><Trackpoint><Time>2013-05-12T10:20:40Z</Time></Trackpoint></Track>"
                   "<Track>" + Point("91", "17") + Point("48.7", "17.4") + "</Track></Lap></Activity></Activities>"
                 + "<Courses><Course><Name>Loop</Name><Track>" + Point("1", "2") + Point("1", "3")
                 + "</Track><CoursePoint><Name>Water</Name><Time>2013-05-12T10:20:30Z</Time><Position>"
                   "<LatitudeDegrees>1.5</LatitudeDegrees><LongitudeDegrees>2.5</LongitudeDegrees></Position>"
                   "<AltitudeMeters>100</AltitudeMeters><PointType>Water</PointType></CoursePoint>"
                   "<CoursePoint><Name>Nowhere</Name></CoursePoint></Course></Courses>"),
             sink);
    EXPECT_TRUE(messages.Messages.isEmpty());
    // Five points: two from the first lap, where the Trackpoint without a Position is skipped; one
    // from the second lap's second track, where latitude 91 is dropped; and two from the course.
    // The time-only track adds nothing.
    ASSERT_EQ(sink.vectors.size(), 5u);
    EXPECT_EQ(sink.TrackCount(), 3); // a track left without points is no track
    const TMapVectorRecord &first = *sink.vectors[0];
    EXPECT_FLOAT_EQ(first.LonLat.X, 17.25f);
    EXPECT_FLOAT_EQ(first.LonLat.Y, 48.5f);
    EXPECT_FLOAT_EQ(first.Ele, 312.5f);
    // Day20130512 + At102030 is the expected value for 2013-05-12T10:20:30Z, split into a date
    // part and a time part.
    EXPECT_DOUBLE_EQ(first.Time, Day20130512 + At102030);
    EXPECT_TRUE(sink.vectors[1]->EndOfTrack);
    // A single-point track still ends at its point.
    EXPECT_TRUE(sink.vectors[2]->EndOfTrack);
    // The CoursePoint without a Position gives no marker.
    ASSERT_EQ(sink.markers.size(), 1u);
    EXPECT_EQ(sink.markers[0]->Name, QStringLiteral("Water"));
    EXPECT_FLOAT_EQ(sink.markers[0]->LonLat.X, 2.5f);
    EXPECT_FLOAT_EQ(sink.markers[0]->Ele, 100);
    EXPECT_DOUBLE_EQ(sink.markers[0]->Time, Day20130512 + At102030);
}

TEST(KxFormatTCX, ADocumentCutShortKeepsWhatWasReadAndSaysSo)
{
    const QByteArray whole = Tcx("<Activities><Activity><Lap><Track>" + Point("1", "2") + Point("1", "3")
                                 + "</Track></Lap></Activity></Activities>");
    MemorySink sink;
    // The cut falls just before the last closing Trackpoint tag, after the second point's Position
    // is complete. Both points load, and the sink is told the document ends early.
    ParseTCX(whole.left(whole.lastIndexOf("</Trackpoint>")), sink);
    EXPECT_EQ(sink.vectors.size(), 2u);
    EXPECT_EQ(sink.Told(), QStringList{QStringLiteral("ends early")});
}

} // namespace
