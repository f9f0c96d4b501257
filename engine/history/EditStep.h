#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TMapLayer;
class TMapLayers;

// What a step reaches while it is undone or redone.
struct TEditContext {
    TMapLayers &Layers;
    // Before a layer leaves the list: whatever points at it lets go.
    const std::function<void(TMapLayer &)> &LayerLeaving;
    // After layers came back or left.
    const std::function<void()> &LayersChanged;
};

// One change of the user's work that can be taken back and made again. A step holds only
// what it changed: the records it took out of a layer, the places of those it moved, a name.
class TEditStep {
public:
    virtual ~TEditStep() = default;
    // The serials of the vector layers whose records the step changes. A step applies only
    // while each of them holds exactly what the history last left there.
    virtual std::vector<std::uint64_t> Layers() const = 0;
    virtual void Undo(TEditContext &Context) = 0;
    virtual void Redo(TEditContext &Context) = 0;
    // The memory the step holds, about.
    virtual std::size_t Bytes() const = 0;
    // What the step did, for "Undo <what>": "delete points", "rename layer".
    virtual QString What() const = 0;
};
