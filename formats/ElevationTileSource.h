#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// A tile as its source lists it, before any of its bytes are read.
struct TElevationTileEntry {
    QString Name;           // what the log calls it: a file name, or a key in a database
    QString TileName;       // the name that says where the tile lies
    std::int64_t Bytes = 0; // as the source reports it; the bytes read are checked again
};

// Where tiles come from. Listing is cheap; the builder reads only the tiles it keeps.
class TElevationTileSource {
public:
    // More entries than any sane input has (there are 64,800 one-degree tiles on Earth):
    // a source refuses to list beyond it instead of filling memory with names.
    static constexpr std::size_t MaxEntries = 1'000'000;

    virtual ~TElevationTileSource() = default;
    // Throws EKxError when the source cannot be read at all.
    virtual std::vector<TElevationTileEntry> List() = 0;
    // The bytes of entry Index of List() into Bytes (reused between calls to spare
    // allocations). Throws EKxError when they cannot be read.
    virtual void Read(std::size_t Index, std::vector<char> &Bytes) = 0;
};

// ".hgt" files, each named after its tile.
class THgtFileSource : public TElevationTileSource {
public:
    explicit THgtFileSource(QStringList Files);
    std::vector<TElevationTileEntry> List() override;
    void Read(std::size_t Index, std::vector<char> &Bytes) override;

private:
    QStringList FFiles;
};

// Several sources read as one, their entries one after the other.
class TCombinedTileSource : public TElevationTileSource {
public:
    void Add(std::unique_ptr<TElevationTileSource> Source);
    std::vector<TElevationTileEntry> List() override;
    void Read(std::size_t Index, std::vector<char> &Bytes) override;

private:
    struct TPart {
        std::unique_ptr<TElevationTileSource> Source;
        std::size_t First = 0; // index of its first entry in the combined list
    };
    std::vector<TPart> FParts;
};
