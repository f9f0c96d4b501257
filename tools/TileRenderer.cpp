/*
 * Turns a request path into a tile address and paints a 256 x 256 tile for it, encoded as PNG or
 * JPEG. Base tiles are opaque in the layer's colour with a frame, the z/x/y and the layer path;
 * overlay PNGs are transparent, carrying only a ring and the layer path in a darkened layer
 * colour.
 */
#include "TileRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

std::optional<TTileAddress> ParseTilePath(const QString &Path)
{
    // Capture 1 is greedy, so in "/a/b/1/2/3.png" the layer is "/a/b"; at most nine digits keep
    // toInt within int range, and a "t" before the extension is accepted and dropped.
    static const QRegularExpression pattern(QStringLiteral("^(.*)/(\\d{1,2})/(\\d{1,9})/(\\d{1,9})t?\\.(png|jpe?g)$"));
    const QRegularExpressionMatch match = pattern.match(Path);
    if (!match.hasMatch())
        return std::nullopt;
    TTileAddress address;
    address.Layer = match.captured(1);
    address.Z = match.captured(2).toInt();
    address.X = match.captured(3).toInt();
    address.Y = match.captured(4).toInt();
    address.Jpeg = match.captured(5) != QLatin1String("png");
    return address;
}

QColor TileBackground(const QString &Layer)
{
    if (Layer.isEmpty())
        return QColor(0xF2, 0xEF, 0xE9); // the paper colour of street maps
    // Light and clearly different for the few layers a map shows at once.
    const int hue = static_cast<int>(qHash(Layer, 17) % 360);
    return QColor::fromHsv(hue, 70, 240);
}

namespace {
// The project's overlays live under /data/layers.
bool IsOverlay(const QString &Layer)
{
    return Layer.startsWith(QLatin1String("/data/"));
}
} // namespace

TRenderedTile RenderTile(const TTileAddress &Address)
{
    // Base maps are opaque; overlays are transparent but for their marks, as real ones are.
    const bool overlay = IsOverlay(Address.Layer) && !Address.Jpeg;
    QImage image(256, 256, overlay ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QColor background = TileBackground(Address.Layer);
    image.fill(overlay ? QColor(Qt::transparent) : background);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = overlay ? background.darker(250) : QColor(0x33, 0x33, 0x33);
        p.setPen(QPen(overlay ? ink : background.darker(130), overlay ? 3 : 1));
        if (overlay)
            p.drawEllipse(QPointF(128, 192), 20, 20);
        else
            p.drawRect(0, 0, 255, 255);
        p.setPen(ink);
        QFont font = p.font();
        font.setPixelSize(24);
        font.setBold(true);
        p.setFont(font);
        const QString address = QStringLiteral("%1/%2/%3").arg(Address.Z).arg(Address.X).arg(Address.Y);
        if (!overlay)
            p.drawText(QRect(0, 96, 256, 32), Qt::AlignCenter, address);
        font.setPixelSize(14);
        font.setBold(overlay);
        p.setFont(font);
        p.drawText(QRect(0, overlay ? 220 : 132, 256, 24), Qt::AlignCenter,
                   Address.Layer.isEmpty() ? QStringLiteral("/") : Address.Layer);
    }
    TRenderedTile tile;
    // The buffer writes straight into tile.Body, so the returned tile already holds the encoded
    // image.
    QBuffer buffer(&tile.Body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, Address.Jpeg ? "JPEG" : "PNG");
    tile.ContentType = Address.Jpeg ? QByteArrayLiteral("image/jpeg") : QByteArrayLiteral("image/png");
    return tile;
}
