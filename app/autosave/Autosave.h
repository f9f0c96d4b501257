#pragma once

#include "AutosaveRecovery.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QTimer;
class QWidget;
class TAutosaveStore;
class TKxDisplayMaps;
class TMapVectorLayer;

enum class TRecoveryChoice { Restore, Discard, Later };

// Writes the user's layers with unsaved work every Options/AutosaveSeconds seconds (60; 0
// turns it off) into this process's autosave set, only those changed since they were last
// written; a layer saved, deleted or back at its saved state loses its file. At start it
// offers what a program that did not close normally left.
class TAutosave : public QObject {
    Q_OBJECT
public:
    TAutosave(TKxDisplayMaps &Map, std::function<std::vector<TMapVectorLayer *>()> UserLayers, QObject *Parent);
    ~TAutosave() override;

    // <data folder>/velmora/Torvix/autosave.
    static QString Root();
    int Seconds() const { return FSeconds; }
    TAutosaveStore *Store() const { return FStore.get(); }

    // Hands the changed layers to the writer and drops the files of layers that need none.
    void SaveNow();
    // Only the dropping part: cheap, run whenever a layer's saved state may have changed.
    void Prune();
    // The window closes normally: the set goes.
    void Close();

    // Left sets found: one question for all of them, then restored or discarded.
    void OfferRecovery();
    // The question; tests answer it themselves.
    std::function<TRecoveryChoice(const std::vector<TRecoveredLayer> &Layers)> AskRecovery;
    // After restored layers were added to the map (the layers list follows).
    std::function<void()> OnRestored;

private:
    struct TWritten {
        std::uint64_t Work = 0;
        QString Name;
    };
    bool Wanted(const TMapVectorLayer &Layer) const;

    TKxDisplayMaps &FMap;
    std::function<std::vector<TMapVectorLayer *>()> FUserLayers;
    int FSeconds = 60;
    QTimer *FTimer = nullptr;
    std::unique_ptr<TAutosaveStore> FStore;
    std::unordered_map<std::uint64_t, TWritten> FWritten;
};
