/*
 * Reads placemarks from a KML document through an element walker. Read passes each start and end
 * event to Start and End, which mark kinds on elements so that children can test their parent's
 * kind. A Point's coordinates become a marker carrying the placemark's name and time. LineString
 * and LinearRing coordinates become track points. A Track's when and coord elements are paired in
 * order into timed points. Everything inside Update is skipped, and ParseKML clears the layer
 * first and warns afterwards.
 */
#include "KxFormatKML.h"

#include "DeclaredEncoding.h"
#include "KxFormatGpx.h"
#include "PositionChecks.h"
#include "ReadWarnings.h"
#include "VectorSink.h"
#include "XmlElementWalker.h"

#include <cstddef>
#include <deque>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// These are the kinds Start marks on elements. Start tests the parent's kind, and End switches on
// the kind of the element being closed.
enum TKmlKind : std::uint8_t { Other, Placemark, Point, Line, Track, TimeStamp, Update };

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// Holds the first three numbers of a tuple. Count keeps rising past three, but only three values
// are stored.
struct TTuple {
    double Values[3] = {0, 0, 0};
    int Count = 0;

    bool OnGlobe() const { return Count >= 2 && IsOnGlobe(Values[0], Values[1]); }
    void FillElevation(TMapPointRecord &Record) const
    {
        if (Count >= 3 && IsStorableElevation(Values[2]))
            Record.Ele = static_cast<float>(Values[2]);
    }
};

double Number(std::string_view Token)
{
    // An unreadable number becomes NaN rather than a plausible 0.
    return TKxFormatFastXML::TextToFloat(Token, std::numeric_limits<double>::quiet_NaN());
}

// "lon,lat[,alt]" tuples separated by white space. Blanks around a comma are forgiven: a
// comma always continues the tuple, white space without one ends it.
template <typename TEmit>
void ForEachTuple(std::string_view Text, TEmit &&Emit)
{
    const char *p = Text.data();
    const char *end = p + Text.size();
    auto skipSpace = [&] {
        while (p < end && IsSpace(*p))
            ++p;
    };
    // Example: "1, 2 ,3 4,5" gives (1,2,3) and then (4,5). A comma after blanks still continues
    // the tuple, while the blank before 4 ends the first one.
    for (skipSpace(); p < end; skipSpace()) {
        TTuple tuple;
        for (;;) {
            const char *token = p;
            while (p < end && *p != ',' && !IsSpace(*p))
                ++p;
            const double value = Number(std::string_view(token, static_cast<std::size_t>(p - token)));
            if (tuple.Count < 3)
                tuple.Values[tuple.Count] = value;
            ++tuple.Count;
            skipSpace();
            if (p == end || *p != ',')
                break;
            ++p; // the comma
            skipSpace();
        }
        Emit(tuple);
    }
}

// gx:coord: "lon lat alt" separated by white space.
TTuple SpaceSeparatedTuple(std::string_view Text)
{
    TTuple tuple;
    const char *p = Text.data();
    const char *end = p + Text.size();
    // Reads at most three numbers and ignores the rest. Fewer numbers leave Count below 3.
    while (tuple.Count < 3) {
        while (p < end && IsSpace(*p))
            ++p;
        if (p == end)
            break;
        const char *token = p;
        while (p < end && !IsSpace(*p))
            ++p;
        tuple.Values[tuple.Count++] = Number(std::string_view(token, static_cast<std::size_t>(p - token)));
    }
    return tuple;
}

class TKmlReader {
public:
    TKmlReader(const QByteArray &Data, TVectorSink &Layer) : FXml(Data), FLayer(Layer) {}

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
        // Inside Update nothing starts, not even a nested Update. End clears the flag when the
        // marked Update element closes.
        if (FInUpdate)
            return;
        // Because the parent's kind is checked, NAME, TIMESTAMP, COORDINATES and COORD count only
        // directly under the matching element.
        const std::uint8_t parent = FXml.Kind(1);
        if (Name == "UPDATE") {
            // A tour's edits to features, not features of their own.
            FXml.Mark(Update);
            FInUpdate = true;
        } else if (Name == "PLACEMARK") {
            // A nested placemark starts nothing new, so its markers join the outer placemark's.
            if (!FInPlacemark)
                StartPlacemark();
        } else if (!FInPlacemark) {
            // Outside a placemark nothing else is read, so geometry there yields nothing.
            return;
        } else if (Name == "NAME" && parent == Placemark) {
            SetName(FXml.Text());
        } else if (Name == "TIMESTAMP" && parent == Placemark) {
            FXml.Mark(TimeStamp);
        } else if (Name == "WHEN") {
            // A WHEN under any other parent is ignored.
            if (parent == TimeStamp)
                SetTime(TKxFormatGpx::IsoTextToDateTime(FXml.RawText()));
            else if (parent == Track)
                AddTrackTime(TKxFormatGpx::IsoTextToDateTime(FXml.RawText()));
        } else if (Name == "POINT") {
            FXml.Mark(Point);
        } else if (Name == "LINESTRING" || Name == "LINEARRING") {
            FXml.Mark(Line);
            // Each line starts its own track, and End closes it, so later points do not join it.
            FLayer.VectorsEndPreviousTrack();
        } else if (Name == "TRACK") {
            FXml.Mark(Track);
            FLayer.VectorsEndPreviousTrack();
        } else if (Name == "COORDINATES") {
            if (parent == Point)
                AddMarker();
            else if (parent == Line)
                AddLinePoints();
        } else if (Name == "COORD" && parent == Track) {
            AddTrackPoint(SpaceSeparatedTuple(FXml.RawText()));
        }
    }

    void End()
    {
        // Closing a Track drops unmatched times or points, so they never pair with the next
        // track's.
        switch (FXml.Kind()) {
        case Update: FInUpdate = false; break;
        case Placemark: EndPlacemark(); break;
        case Line: FLayer.VectorsEndPreviousTrack(); break;
        case Track:
            FLayer.VectorsEndPreviousTrack();
            FTrackTimes.clear();
            FTimelessPoints.clear();
            break;
        default: break;
        }
    }

    void StartPlacemark()
    {
        FXml.Mark(Placemark);
        FInPlacemark = true;
        FName.clear();
        FTime = 0;
        FLateDetails = false;
        // This is the index of the first marker this placemark may create.
        FFirstMarker = FLayer.Markers().size();
    }

    // A name or time written after the geometry still belongs to the placemark's markers:
    // they all take the last ones when the placemark ends, once, however many there are.
    void SetName(const QString &Name)
    {
        FName = Name;
        // Late details are flagged only when a marker already exists as the name arrives.
        FLateDetails = FLateDetails || FLayer.Markers().size() > FFirstMarker;
    }

    void SetTime(double Time)
    {
        FTime = Time;
        FLateDetails = FLateDetails || FLayer.Markers().size() > FFirstMarker;
    }

    void EndPlacemark()
    {
        FInPlacemark = false;
        // Otherwise the markers already got the name and time in AddMarker.
        if (!FLateDetails)
            return;
        for (std::size_t i = FFirstMarker; i < FLayer.Markers().size(); ++i) {
            FLayer.Markers()[i]->Name = FName;
            FLayer.Markers()[i]->Time = FTime;
        }
    }

    void AddMarker()
    {
        bool first = true;
        ForEachTuple(FXml.RawText(), [this, &first](const TTuple &Tuple) {
            // Only the first tuple of a Point counts. Example: "10,50 11,51" makes one marker at
            // 10,50, and none if that tuple is off the globe.
            if (!std::exchange(first, false) || !Tuple.OnGlobe())
                return;
            TMapMarkerRecord &marker =
                FLayer.NewMarker(static_cast<float>(Tuple.Values[0]), static_cast<float>(Tuple.Values[1]));
            Tuple.FillElevation(marker);
            marker.Name = FName;
            marker.Time = FTime;
        });
    }

    void AddLinePoints()
    {
        ForEachTuple(FXml.RawText(), [this](const TTuple &Tuple) {
            // An off-globe tuple is skipped without breaking the line.
            if (!Tuple.OnGlobe())
                return;
            Tuple.FillElevation(
                FLayer.NewVector(static_cast<float>(Tuple.Values[0]), static_cast<float>(Tuple.Values[1]), false));
        });
    }

    // A track's times and positions pair up in order, whichever comes first: the usual
    // track lists every time before the first position.
    void AddTrackTime(double Time)
    {
        // Example: three whens followed by two coords queue t1, t2 and t3. The points then take t1
        // and t2, and End drops t3.
        if (FTimelessPoints.empty()) {
            FTrackTimes.push_back(Time);
            return;
        }
        // A null entry stands for a skipped position. It still uses up a time, which keeps the
        // pairs aligned.
        if (TMapVectorRecord *point = FTimelessPoints.front())
            point->Time = Time;
        FTimelessPoints.pop_front();
    }

    void AddTrackPoint(const TTuple &Tuple)
    {
        TMapVectorRecord *point = nullptr;
        if (Tuple.OnGlobe()) {
            point = &FLayer.NewVector(static_cast<float>(Tuple.Values[0]), static_cast<float>(Tuple.Values[1]), false);
            Tuple.FillElevation(*point);
        }
        if (FTrackTimes.empty()) {
            FTimelessPoints.push_back(point);
            return;
        }
        if (point != nullptr)
            point->Time = FTrackTimes.front();
        FTrackTimes.pop_front();
    }

    TXmlElementWalker FXml;
    TVectorSink &FLayer;
    bool FInUpdate = false;
    bool FInPlacemark = false;
    QString FName;
    double FTime = 0;
    std::size_t FFirstMarker = 0;
    bool FLateDetails = false; // a name or time came after a marker of the placemark
    std::deque<double> FTrackTimes;
    std::deque<TMapVectorRecord *> FTimelessPoints; // null: a position skipped
};

} // namespace

void ParseKML(const QByteArray &Data, TVectorSink &Layer)
{
    // Both lists are emptied before reading, so the layer holds only this document.
    Layer.ClearVectors();
    Layer.ClearMarkers();
    TKmlReader reader(Data, Layer);
    reader.Read();
    // Warnings come after reading, and whatever was read before stays in the layer.
    if (reader.Xml().UnknownEncoding())
        WarnAboutFile(Layer, UnknownEncodingWarning(*reader.Xml().UnknownEncoding()));
    if (reader.Xml().EndedEarly())
        WarnFileEndsEarly(Layer, QStringLiteral("KML"));
}
