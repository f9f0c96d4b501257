#pragma once

#include <QByteArray>
#include <QString>

class TVectorSink;

// Fills Layer from a GeoJSON document (RFC 7946, or the 2008 form with a "crs" member):
// Points and each position of a MultiPoint become markers, LineStrings, each line of a
// MultiLineString and each ring of a Polygon or MultiPolygon become tracks; a
// GeometryCollection gives each member, a Feature without geometry nothing. A marker is
// named by its Feature's properties.name, else title; a third coordinate is the elevation;
// the properties time (markers) and times or coordTimes (one per position) give times.
// A bare geometry or Feature reads as a collection of one. Positions in the system a "crs"
// names ("EPSG:3857", "urn:ogc:def:crs:EPSG::5514", wherever the member stands) are
// transformed to WGS 84; those the transformation cannot place are skipped.
//
// Raises EKxError for a document that is not GeoJSON, for damaged JSON (what was read
// before stays) and for a "crs" that cannot be used (nothing stays).
// A document cut short keeps what was read and the user is told. Any depth of nesting
// outside geometries costs no stack; geometries nested deeper than any real file does
// are refused.
void ParseGeoJSON(const QByteArray &Data, TVectorSink &Layer);

// An RFC 7946 FeatureCollection of Layer: one Point feature per marker (its name in
// properties.name, its time in properties.time) and one LineString feature per track (its
// points' times in properties.times), longitude before latitude with 7 decimals,
// elevations where points have them, no "crs". Points without a finite position are left
// out.
QByteArray FormatGeoJSON(const TVectorSink &Layer);
// Writes FormatGeoJSON(Layer) as FileName, replacing the file only once the whole file is
// written. Raises EKxError when the file cannot be written.
void SaveGeoJSON(const TVectorSink &Layer, const QString &FileName);
