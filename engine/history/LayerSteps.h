#pragma once

#include "EditStep.h"
#include "GeoTypes.h"
#include "VectorSink.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TMapLayer;

// A drag of selected points: where each moved point was and where it went.
class TMoveStep : public TEditStep {
public:
    struct TMove {
        bool Marker = false;
        std::size_t Index = 0;
        TPointF From;
        TPointF To;
    };
    struct TPart {
        std::uint64_t Serial = 0;
        std::vector<TMove> Moves;
        std::uint64_t WorkBefore = 0;
        std::uint64_t WorkAfter = 0;
    };

    std::vector<std::uint64_t> Layers() const override;
    void Undo(TEditContext &Context) override { Apply(Context, true); }
    void Redo(TEditContext &Context) override { Apply(Context, false); }
    std::size_t Bytes() const override;
    QString What() const override;

    std::vector<TPart> Parts;

private:
    void Apply(TEditContext &Context, bool Undoing);
};

// A marker's new name (the node dialog).
class TRenameMarkerStep : public TEditStep {
public:
    std::vector<std::uint64_t> Layers() const override { return {Serial}; }
    void Undo(TEditContext &Context) override { Apply(Context, true); }
    void Redo(TEditContext &Context) override { Apply(Context, false); }
    std::size_t Bytes() const override;
    QString What() const override;

    std::uint64_t Serial = 0;
    std::size_t Index = 0;
    QString Before;
    QString After;
    std::uint64_t WorkBefore = 0;
    std::uint64_t WorkAfter = 0;

private:
    void Apply(TEditContext &Context, bool Undoing);
};

// A layer emptied: its records move into the step and back.
class TClearLayerStep : public TEditStep {
public:
    std::vector<std::uint64_t> Layers() const override { return {Serial}; }
    void Undo(TEditContext &Context) override;
    void Redo(TEditContext &Context) override;
    std::size_t Bytes() const override;
    QString What() const override;

    std::uint64_t Serial = 0;
    TVectorContent Held;
    std::uint64_t WorkBefore = 0;
    std::uint64_t WorkAfter = 0;
};

// A layer deleted: the step keeps the layer itself, with its content, name, settings and
// saved state, and puts it back at its place in the list.
class TDeleteLayerStep : public TEditStep {
public:
    TDeleteLayerStep();
    ~TDeleteLayerStep() override;
    std::vector<std::uint64_t> Layers() const override { return {}; }
    void Undo(TEditContext &Context) override;
    void Redo(TEditContext &Context) override;
    std::size_t Bytes() const override;
    QString What() const override;
    // Lets go of the layer and takes it out of the list.
    void Take(TEditContext &Context, TMapLayer &Layer);

    std::uint64_t Serial = 0;
    int Index = 0;
    std::unique_ptr<TMapLayer> Held;
};

// A layer's new name.
class TRenameLayerStep : public TEditStep {
public:
    std::vector<std::uint64_t> Layers() const override { return {}; }
    void Undo(TEditContext &Context) override { Apply(Context, Before); }
    void Redo(TEditContext &Context) override { Apply(Context, After); }
    std::size_t Bytes() const override;
    QString What() const override;

    std::uint64_t Serial = 0;
    QString Before;
    QString After;

private:
    void Apply(TEditContext &Context, const QString &Name);
};

// The memory a layer's records take.
std::size_t ContentBytes(const std::vector<std::unique_ptr<TMapMarkerRecord>> &Markers,
                         const std::vector<std::unique_ptr<TMapVectorRecord>> &Vectors);
