#pragma once

#include "VectorFileWriter.h"

#include <QString>

#include <utility>

class QWidget;
class TMapVectorLayer;

// Where "Save as" writes a layer and in which format. Made from a bare file name, it takes
// the format the name's extension names, GPX for any other.
struct TSaveTarget {
    TSaveTarget(QString File = QString());
    TSaveTarget(QString File, TVectorSaveFormat Format) : File(std::move(File)), Format(Format) {}

    QString File; // empty: cancelled
    TVectorSaveFormat Format = TVectorSaveFormat::Gpx;
};

// The save dialog's filters, in the order it shows them: GPX, KML, GeoJSON.
QString SaveFilter();
// The format of a file named in the save dialog: its extension's when it names one (typed
// by the user), else the chosen filter's. The name itself is used as entered.
TVectorSaveFormat SaveFormatFor(const QString &FileName, const QString &ChosenFilter);
// Shows the save dialog, in Folder (the dialog's choice when empty).
TSaveTarget AskSaveTarget(QWidget *Parent, const QString &Folder = QString());
// False when the file could not be written; the user has been told. Saved, the layer counts
// as coming from the file, and its folder is where tracklogs are saved next.
bool SaveLayerTo(TMapVectorLayer &Layer, const TSaveTarget &Target);
