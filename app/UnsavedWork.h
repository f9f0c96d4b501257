#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;
class TMapLayers;
class TMapVectorLayer;

enum class TUnsavedWorkChoice { Save, Discard, Cancel };

// Saves Layer as GPX into File; a file that cannot be written is said to the user and false.
// Saved, the layer counts as coming from File, and its folder is where tracklogs are saved
// next.
bool SaveWorkAsGpx(TMapVectorLayer &Layer, const QString &File);

// Where a save dialog proposes to write Layer: the name of its own file (the one it was read
// from or last saved to) with ".gpx", "visnjan.gpx" for visnjan.gpx or visnjan.osm, in that
// file's folder; a layer made here proposes its name with ".gpx" in the last folder
// tracklogs were saved in or files opened from.
QString ProposedGpxFile(const TMapVectorLayer &Layer);

// Before the user's work goes (the window closes): asks once what to do with the layers
// whose work is not saved, and saves each as GPX where the user says.
class TUnsavedWork {
public:
    explicit TUnsavedWork(QWidget *Parent);

    // Whether the work in Layers (layers of Map) may go: nothing unsaved, discarded, or every
    // layer saved. False when the user cancelled, declined a file, or a file could not be
    // written (the user was told). Each layer is found again in Map after every dialog: one
    // that went meanwhile is passed over.
    bool Confirm(const TMapLayers &Map, const std::vector<TMapVectorLayer *> &Layers);

    // The question and the file dialog; tests answer them themselves. The dialog is given
    // the layer's name and the file it proposes.
    std::function<TUnsavedWorkChoice(const QStringList &LayerNames)> Ask;
    std::function<QString(const QString &LayerName, const QString &Proposed)> AskGpxFile;
};
