#pragma once

#include "EditStep.h"
#include "MapRecords.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TMapLayers;
class TMapVectorLayer;

// The records of one layer that one side of a step holds and the other does not (points
// added, deleted, a split's new end point), by their indices in the fuller list, and the end
// marks that differ between the two sides. The records themselves move between the layer
// and the part: nothing is copied, and a part costs what it holds.
struct TRecordsPart {
    struct TEndMark {
        std::size_t Index = 0; // in the fuller list
        bool Full = false;     // the mark there; the other side has the opposite
    };
    std::uint64_t Serial = 0;
    // Ascending indices; the records are held while the layer is on the fewer side.
    std::vector<std::pair<std::size_t, std::unique_ptr<TMapMarkerRecord>>> Markers;
    std::vector<std::pair<std::size_t, std::unique_ptr<TMapVectorRecord>>> Vectors;
    std::vector<TEndMark> EndMarks;
    std::uint64_t WorkBefore = 0;
    std::uint64_t WorkAfter = 0;

    void ToFull(TMapVectorLayer &Layer);
    void ToFewer(TMapVectorLayer &Layer);
    std::size_t Bytes() const;
};

class TRecordsStep : public TEditStep {
public:
    // DoneIsFull: the step added records (the side after it is the fuller one).
    TRecordsStep(QString What, bool DoneIsFull) : FWhat(std::move(What)), FDoneIsFull(DoneIsFull) {}

    std::vector<std::uint64_t> Layers() const override;
    void Undo(TEditContext &Context) override;
    void Redo(TEditContext &Context) override;
    std::size_t Bytes() const override;
    QString What() const override { return FWhat; }

    std::vector<TRecordsPart> Parts;

private:
    void Apply(TEditContext &Context, bool ToFull, bool Undoing);

    QString FWhat;
    bool FDoneIsFull = false;
};
