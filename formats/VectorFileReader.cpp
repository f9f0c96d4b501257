/*
 * Picks a reader for a file by its extension, runs it over the file's whole bytes into a layer,
 * and turns the notes the reader left in the layer into warnings and a "nothing to show" sentence
 * for the loader. ReadVectorFile wraps ReadFile only to put the file's name before an EKxError's
 * message. ReadFile takes the layer's earlier content out before the read so that a failed read,
 * or one over bytes the file reports as changed, can put it back.
 */
#include "VectorFileReader.h"

#include "FileBytes.h"
#include "KxError.h"
#include "KxFormatFIT.h"
#include "KxFormatGeoJSON.h"
#include "KxFormatGpx.h"
#include "KxFormatKML.h"
#include "KxFormatKMZ.h"
#include "KxFormatNMEA.h"
#include "KxFormatOSM.h"
#include "KxFormatPBF.h"
#include "KxFormatSHP.h"
#include "KxFormatTCX.h"
#include "VectorSink.h"

#include <QCoreApplication>
#include <QFileInfo>

TVectorFileKind VectorFileKind(const QString &FileName)
{
    // fileName() drops the directory first, so a dot in a folder name ("maps.v2/track") is never
    // taken for the extension.
    const QString name = QFileInfo(FileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot and is upper-cased: "Track.Kml" gives ".KML"; "README" has no
    // dot, an empty extension, and falls through to GPX.
    const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();
    if (extension == QLatin1String(".OSM"))
        return TVectorFileKind::Osm;
    if (extension == QLatin1String(".PBF"))
        return TVectorFileKind::Pbf;
    if (extension == QLatin1String(".SHP"))
        return TVectorFileKind::Shp;
    if (extension == QLatin1String(".NMEA"))
        return TVectorFileKind::Nmea;
    if (extension == QLatin1String(".KML"))
        return TVectorFileKind::Kml;
    if (extension == QLatin1String(".KMZ"))
        return TVectorFileKind::Kmz;
    if (extension == QLatin1String(".GEOJSON") || extension == QLatin1String(".JSON"))
        return TVectorFileKind::GeoJson;
    if (extension == QLatin1String(".TCX"))
        return TVectorFileKind::Tcx;
    if (extension == QLatin1String(".FIT"))
        return TVectorFileKind::Fit;
    return TVectorFileKind::Gpx;
}

namespace {

// GPX breaks out of the switch so that the call after it also serves any value the cases do not
// name.
void RunReader(TVectorFileKind Kind, const QString &FileName, const QByteArray &Data, TVectorSink &Layer)
{
    switch (Kind) {
    case TVectorFileKind::Nmea:
        ParseNMEA(Data, Layer);
        return;
    case TVectorFileKind::Shp:
        // The shapefile reader is the only one given more than the bytes: what ShpProjectionBeside
        // finds for the file name.
        ParseSHP(Data, Layer, ShpProjectionBeside(FileName));
        return;
    case TVectorFileKind::Osm:
        ParseOSM(Data, Layer);
        return;
    case TVectorFileKind::Pbf:
        ParsePBF(Data, Layer);
        return;
    case TVectorFileKind::Kml:
        ParseKML(Data, Layer);
        return;
    case TVectorFileKind::Kmz:
        ParseKMZ(Data, Layer);
        return;
    case TVectorFileKind::GeoJson:
        ParseGeoJSON(Data, Layer);
        return;
    case TVectorFileKind::Tcx:
        ParseTCX(Data, Layer);
        return;
    case TVectorFileKind::Fit:
        ParseFIT(Data, Layer);
        return;
    case TVectorFileKind::Gpx:
        break;
    }
    ParseGPX(Data, Layer);
}

} // namespace

// "/maps/track.gpx" with "it is empty" gives "track.gpx: it is empty"; the directory never shows.
QString FileMessage(const QString &FileName, const QString &Reason)
{
    return QStringLiteral("%1: %2").arg(QFileInfo(FileName).fileName(), Reason);
}

namespace {

TVectorFileRead ReadFile(const QString &FileName, TVectorSink &Layer)
{
    const TFileBytes file(FileName);
    const TVectorFileKind kind = VectorFileKind(FileName);
    // The reader starts on an empty layer, while the earlier records wait here to be put back;
    // notes of an earlier read are dropped so they never add to this read's warnings.
    TVectorContent earlier = Layer.TakeContent();
    (void)Layer.TakeNotes(); // of an earlier read
    try {
        // An empty file is no damaged file of its kind; it simply holds nothing.
        if (file.Data().isEmpty())
            Layer.NoteWhyNothing(QCoreApplication::translate("FileReaders", "it is empty"));
        else
            RunReader(kind, FileName, file.Data(), Layer);
    } catch (...) {
        // Records read from bytes that were not the file's are worth nothing, whatever
        // the reader made of them.
        if (file.Changed()) {
            Layer.RestoreContent(std::move(earlier));
            throw file.ChangedError();
        }
        // The records read before a reader's error stay, but never in place of records
        // the layer held; a PBF file that fails changes nothing.
        if (kind == TVectorFileKind::Pbf || !earlier.Markers.empty() || !earlier.Vectors.empty())
            Layer.RestoreContent(std::move(earlier));
        // The reader's own exception goes on unchanged; only ReadVectorFile adds the file name.
        throw;
    }
    // A read that ended without error is still worthless if the bytes changed meanwhile, so the
    // same check runs here.
    if (file.Changed()) {
        Layer.RestoreContent(std::move(earlier));
        throw file.ChangedError();
    }
    const TReadNotes notes = Layer.TakeNotes();
    TVectorFileRead read;
    const QString name = QFileInfo(FileName).fileName();
    // This sentence names the file itself, so it does not go through FileMessage like the others.
    if (notes.EndsEarly)
        read.Warnings << QCoreApplication::translate("FileReaders", "%1 ends early: it may be incomplete").arg(name);
    for (const QString &warning : notes.Warnings)
        read.Warnings << FileMessage(FileName, warning);
    // Judged on the layer as the reader left it: a reader that gave warnings but no marker or
    // vector still yields a Nothing sentence.
    if (Layer.Markers().empty() && Layer.Vectors().empty())
        read.Nothing = FileMessage(FileName, notes.WhyNothing.isEmpty()
                                                 ? QCoreApplication::translate("FileReaders", "The file holds nothing this program can show.")
                                                 : QCoreApplication::translate("FileReaders", "The file holds nothing this program can show: %1.")
                                                       .arg(notes.WhyNothing));
    return read;
}

} // namespace

TVectorFileRead ReadVectorFile(const QString &FileName, TVectorSink &Layer)
{
    try {
        return ReadFile(FileName, Layer);
    } catch (const EKxError &e) {
        // Only EKxError is rewrapped; any other exception passes through without the file name.
        throw EKxError(FileMessage(FileName, e.Message()));
    }
}
