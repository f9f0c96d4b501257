/*
 * Fills a vector layer from TCX XML in a single pass over its elements. Each opening element is
 * classified by its own name and its parent's mark. Children of a Trackpoint or CoursePoint
 * collect into one pending point, which becomes a track point or a marker when its element closes.
 * A Track ends the layer's current track both when it opens and when it closes. Once the walk is
 * done, an unknown declared encoding or a document cut short is reported on the layer.
 */
#include "KxFormatTCX.h"

#include "DeclaredEncoding.h"
#include "KxFormatGpx.h"
#include "PositionChecks.h"
#include "ReadWarnings.h"
#include "VectorSink.h"
#include "XmlElementWalker.h"

#include <limits>
#include <string_view>

namespace {

// What an element is to this reader; its children are read by what their parent is.
enum TTcxKind : std::uint8_t { Other, Track, Trackpoint, CoursePoint, Position };

// A Trackpoint or CoursePoint as its children arrive; it becomes a record when it closes.
struct TTcxPoint {
    double Lat = 0;
    double Lon = 0;
    double Time = 0;
    double Ele = 0;
    bool HasLat = false;
    bool HasLon = false;
    bool HasEle = false;
    QString Name;
};

class TTcxReader {
public:
    TTcxReader(const QByteArray &Data, TVectorSink &Layer) : FXml(Data), FLayer(Layer) {}

    void Read()
    {
        for (;;) {
            const TXmlElementWalker::TEvent event = FXml.Next();
            if (event == TXmlElementWalker::TEvent::Done)
                break;
            if (event == TXmlElementWalker::TEvent::Start)
                Start(FXml.Name());
            else
                End();
        }
    }

    const TXmlElementWalker &Xml() const { return FXml; }

private:
    void Start(std::string_view Name)
    {
        // The parent's mark decides how an element is read: a Trackpoint counts only directly
        // under a Track, and a Position only under a Trackpoint or CoursePoint.
        const std::uint8_t parent = FXml.Kind(1);
        if (Name == "TRACK") {
            FXml.Mark(Track);
            // Ending the track on open as well as on close keeps this Track's points from joining
            // those read before it.
            FLayer.VectorsEndPreviousTrack();
        } else if (Name == "TRACKPOINT" && parent == Track) {
            FXml.Mark(Trackpoint);
            // Resetting keeps the previous point's fields from leaking into one that lacks them; a
            // point without AltitudeMeters keeps HasEle false.
            FPoint = {};
        } else if (Name == "COURSEPOINT") {
            FXml.Mark(CoursePoint);
            FPoint = {};
        } else if (Name == "POSITION" && (parent == Trackpoint || parent == CoursePoint)) {
            FXml.Mark(Position);
        } else if (parent == Position) {
            if (Name == "LATITUDEDEGREES")
                FPoint.HasLat = ReadNumber(FPoint.Lat);
            else if (Name == "LONGITUDEDEGREES")
                FPoint.HasLon = ReadNumber(FPoint.Lon);
        } else if (parent == Trackpoint || parent == CoursePoint) {
            if (Name == "TIME")
                FPoint.Time = TKxFormatGpx::IsoTextToDateTime(FXml.RawText());
            else if (Name == "ALTITUDEMETERS")
                FPoint.HasEle = ReadNumber(FPoint.Ele);
            else if (Name == "NAME" && parent == CoursePoint)
                FPoint.Name = FXml.Text();
        }
    }

    void End()
    {
        switch (FXml.Kind()) {
        case Track: FLayer.VectorsEndPreviousTrack(); break;
        case Trackpoint:
            // A point missing either coordinate, or off the globe, is dropped together with its
            // time and altitude.
            if (HasPosition())
                Fill(FLayer.NewVector(static_cast<float>(FPoint.Lon), static_cast<float>(FPoint.Lat), false));
            break;
        case CoursePoint:
            if (HasPosition()) {
                TMapMarkerRecord &marker = FLayer.NewMarker(static_cast<float>(FPoint.Lon), static_cast<float>(FPoint.Lat));
                Fill(marker);
                marker.Name = FPoint.Name;
            }
            break;
        default: break;
        }
    }

    bool ReadNumber(double &Value)
    {
        // Infinity is the fallback for text that does not parse, so a field without a number
        // leaves its Has flag false.
        constexpr double Missing = std::numeric_limits<double>::infinity(); // never a number read
        Value = TKxFormatFastXML::TextToFloat(FXml.RawText(), Missing);
        return Value != Missing;
    }

    bool HasPosition() const { return FPoint.HasLat && FPoint.HasLon && IsOnGlobe(FPoint.Lon, FPoint.Lat); }

    void Fill(TMapPointRecord &Record) const
    {
        Record.Time = FPoint.Time;
        // An elevation such as 1e300 is finite but overflows a float, so it is left unset.
        if (FPoint.HasEle && IsStorableElevation(FPoint.Ele))
            Record.Ele = static_cast<float>(FPoint.Ele);
    }

    TXmlElementWalker FXml;
    TVectorSink &FLayer;
    TTcxPoint FPoint;
};

} // namespace

void ParseTCX(const QByteArray &Data, TVectorSink &Layer)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    TTcxReader reader(Data, Layer);
    reader.Read();
    // Closes a last Track that the document left open.
    Layer.VectorsEndPreviousTrack();
    if (reader.Xml().UnknownEncoding())
        WarnAboutFile(Layer, UnknownEncodingWarning(*reader.Xml().UnknownEncoding()));
    if (reader.Xml().EndedEarly())
        WarnFileEndsEarly(Layer, QStringLiteral("TCX"));
}
