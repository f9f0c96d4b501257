#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;
class TMapVectorLayer;

enum class TUnsavedWorkChoice { Save, Discard, Cancel };

// Saves Layer as GPX into File; a file that cannot be written is said to the user and false.
bool SaveWorkAsGpx(const TMapVectorLayer &Layer, const QString &File);

// Before the user's work goes (the window closes, a layer is deleted): asks once what to do
// with the layers whose work is not saved, and saves each as GPX where the user says.
class TUnsavedWork {
public:
    explicit TUnsavedWork(QWidget *Parent);

    // Whether the work may go: nothing unsaved, discarded, or every layer saved. False when
    // the user cancelled, declined a file, or a file could not be written (the user was told).
    bool Confirm(const std::vector<TMapVectorLayer *> &Layers);

    // The question and the file dialog; tests answer them themselves.
    std::function<TUnsavedWorkChoice(const QStringList &LayerNames)> Ask;
    std::function<QString(const QString &LayerName)> AskGpxFile;
};
