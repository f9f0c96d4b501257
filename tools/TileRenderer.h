#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <optional>

// Synthetic map tiles for demos, tests and benchmarks: each tile shows its own address, on a
// colour chosen by the layer's path, so a picture of the map shows which tile came from where.

struct TRenderedTile {
    QByteArray Body;
    QByteArray ContentType; // "image/png" or "image/jpeg"
};

struct TTileAddress {
    QString Layer; // the path before the zoom, e.g. "/A" or "/data/layers/routes"; empty for the root
    int Z = 0;
    int X = 0;
    int Y = 0;
    bool Jpeg = false;
};

// Reads ".../<z>/<x>/<y>[t].<png|jpeg|jpg>"; nothing for any other path.
std::optional<TTileAddress> ParseTilePath(const QString &Path);

// The background of every tile of that layer (the ink of an overlay's marks).
QColor TileBackground(const QString &Layer);

TRenderedTile RenderTile(const TTileAddress &Address);
