#include "Autosave.h"

#include "AutosaveCopy.h"
#include "AutosaveStore.h"
#include "ConfigStore.h"
#include "FolderExpansion.h"
#include "KxDisplayMaps.h"
#include "KxError.h"
#include "MapVectorLayer.h"

#include <QDir>
#include <QTimer>

#include <algorithm>

TAutosave::TAutosave(TKxDisplayMaps &Map, std::function<std::vector<TMapVectorLayer *>()> UserLayers, QObject *Parent)
    : QObject(Parent)
    , FMap(Map)
    , FUserLayers(std::move(UserLayers))
{
    // A day at most: the timer counts milliseconds in an int.
    FSeconds = std::clamp(TConfigStore().ReadInteger(QStringLiteral("Options"), QStringLiteral("AutosaveSeconds"), 60), 0, 86400);
    if (FSeconds == 0)
        return;
    FStore = std::make_unique<TAutosaveStore>(Root());
    FTimer = new QTimer(this);
    FTimer->setInterval(FSeconds * 1000);
    connect(FTimer, &QTimer::timeout, this, &TAutosave::SaveNow);
    FTimer->start();
    connect(&FMap, &TKxDisplayMaps::VectorLayerContentChanged, this, &TAutosave::Prune);
}

// The writer still at work finishes; its set stays, as a crash would leave it, unless
// Close removed it.
TAutosave::~TAutosave() = default;

QString TAutosave::Root() { return QDir(UserDataFolder()).filePath(QStringLiteral("velmora/Torvix/autosave")); }

bool TAutosave::Wanted(const TMapVectorLayer &Layer) const { return Layer.Modified(); }

void TAutosave::SaveNow()
{
    if (!FStore || !FStore->Open())
        return;
    Prune();
    for (const TMapVectorLayer *layer : FUserLayers()) {
        if (!Wanted(*layer))
            continue;
        const auto written = FWritten.find(layer->Serial());
        if (written != FWritten.end() && written->second.Work == layer->WorkState() && written->second.Name == layer->Name)
            continue;
        FWritten[layer->Serial()] = {layer->WorkState(), layer->Name};
        FStore->Write(CopyLayer(*layer));
    }
}

void TAutosave::Prune()
{
    if (!FStore)
        return;
    const std::vector<TMapVectorLayer *> layers = FUserLayers();
    for (auto it = FWritten.begin(); it != FWritten.end();) {
        const auto listed = std::find_if(layers.begin(), layers.end(),
                                         [serial = it->first](const TMapVectorLayer *l) { return l->Serial() == serial; });
        if (listed != layers.end() && Wanted(**listed)) {
            ++it;
            continue;
        }
        FStore->Remove(it->first);
        it = FWritten.erase(it);
    }
}

void TAutosave::Close()
{
    if (FTimer != nullptr)
        FTimer->stop();
    if (FStore)
        FStore->Close();
    FStore.reset();
    FWritten.clear();
}

void TAutosave::OfferRecovery()
{
    const QString own = FStore ? FStore->Folder() : QString();
    std::vector<TRecoveredSet> sets = FindLeftSets(Root(), own);
    if (sets.empty())
        return;
    std::vector<TRecoveredLayer> layers;
    for (const TRecoveredSet &set : sets)
        layers.insert(layers.end(), set.Layers.begin(), set.Layers.end());
    const TRecoveryChoice choice = AskRecovery ? AskRecovery(layers) : TRecoveryChoice::Later;
    if (choice == TRecoveryChoice::Later)
        return; // the locks go with the sets: the next start asks again
    if (choice == TRecoveryChoice::Discard) {
        for (TRecoveredSet &set : sets)
            DiscardSet(set, Root());
        return;
    }
    for (const TRecoveredLayer &recovered : layers) {
        auto *layer = FMap.Layers.AddNew<TMapVectorLayer>(recovered.Name);
        try {
            layer->LoadFromFile(recovered.File);
        } catch (const EKxError &) {
            // Whatever part of the file was read stays; the layer still counts as unsaved.
        }
        layer->Name = recovered.Name;
        layer->FileName = recovered.Source;
        layer->MarkEdited();
    }
    if (OnRestored)
        OnRestored();
    // Written into this process's own set before the old files go.
    SaveNow();
    if (FStore)
        FStore->Wait();
    for (TRecoveredSet &set : sets)
        RemoveSet(set);
}
