// Draws the program's pictures into resources/pictures, so they can be changed in code
// and regenerated instead of being edited by hand: draw-pictures <output folder>.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {
// Shared by several pictures, so changing one here recolours all of them.
const QColor Ink(0x37, 0x47, 0x4F);
const QColor Accent(0xFF, 0xA5, 0x00);
const QColor Blue(0x15, 0x65, 0xC0);

bool Save(const QString &folder, const QString &name, QSize size, const std::function<void(QPainter &)> &draw)
{
    // Each picture starts fully transparent, so only what draw paints is visible.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    // Returns false when the file cannot be written; main folds that into its exit status.
    return image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QPen InkPen(qreal width, QColor colour = Ink)
{
    // Round caps and joins for every outline; the colour defaults to Ink.
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void NavButton(QPainter &p, bool plus)
{
    // A 32-pixel rounded square on the 36 x 36 canvas with a 2-pixel margin; the minus crosses its
    // centre (18, 18) and plus adds the upright bar through the same point.
    p.setPen(InkPen(1.5));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(2, 2, 32, 32), 6, 6);
    p.setPen(InkPen(4));
    p.drawLine(QPointF(10, 18), QPointF(26, 18));
    if (plus)
        p.drawLine(QPointF(18, 10), QPointF(18, 26));
}

void LayersStack(QPainter &p, qreal s, QColor top)
{
    // Three sheets seen from an angle, the top one coloured.
    for (int i = 2; i >= 0; --i) {
        // Sheets are drawn from i = 2 up to 0 so the coloured top one is painted last; for s = 16
        // their centres fall at y 4.8, 7.68 and 10.56, each 7.04 tall, and the pen is 1 wide (1.5
        // for s = 24).
        const qreal y = s * (0.30 + 0.18 * i);
        QPolygonF sheet{{s * 0.5, y - s * 0.22}, {s * 0.95, y}, {s * 0.5, y + s * 0.22}, {s * 0.05, y}};
        p.setPen(InkPen(std::max<qreal>(1.0, s / 16)));
        p.setBrush(i == 0 ? top : QColor(0xCF, 0xD8, 0xDC));
        p.drawPolygon(sheet);
    }
}

void Gear(QPainter &p, qreal s)
{
    QPainterPath gear;
    const QPointF c(s / 2, s / 2);
    const int teeth = 8;
    // Sixteen steps of π/8 go once round: even steps lie on the outer radius 0.46·s as teeth, odd
    // ones on 0.34·s as gaps, each a straight chord, and the jump between radii draws the radial
    // flanks.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const qreal r = (i % 2 == 0) ? s * 0.46 : s * 0.34;
        const QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
        const QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    // The hole is a circle in the same path; the odd-even rule leaves it unfilled.
    gear.addEllipse(c, s * 0.14, s * 0.14);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPath(gear);
}

void UnionFlag(QPainter &p)
{
    const QColor navy(0x01, 0x21, 0x69), red(0xC8, 0x10, 0x2E);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRectF(0, 0, 20, 14), navy);
    // White diagonals 3 wide go down first and red ones 1 wide on top of them, then the white
    // cross and a narrower red one over everything, so each layer shows as a border round the
    // next.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(0, 0), QPointF(20, 14));
    p.drawLine(QPointF(20, 0), QPointF(0, 14));
    p.setPen(QPen(red, 1));
    p.drawLine(QPointF(0, 0), QPointF(20, 14));
    p.drawLine(QPointF(20, 0), QPointF(0, 14));
    p.fillRect(QRectF(8, 0, 4, 14), Qt::white);
    p.fillRect(QRectF(0, 5, 20, 4), Qt::white);
    p.fillRect(QRectF(8.8, 0, 2.4, 14), red);
    p.fillRect(QRectF(0, 5.8, 20, 2.4), red);
}

// The flags share one 20 x 14 field; stripe edges fall on whole pixels so the small picture stays crisp.
void Stripes(QPainter &p, const QList<QColor> &colours)
{
    const int count = int(colours.size());
    for (int i = 0; i < count; ++i) {
        // Edges are rounded to the nearest pixel: three colours give 0, 5, 9, 14, e.g. (14 + 1) /
        // 3 = 5, and two colours give 0, 7, 14.
        const int from = (14 * i + count / 2) / count, to = (14 * (i + 1) + count / 2) / count;
        p.fillRect(QRect(0, from, 20, to - from), colours[i]);
    }
}

const QColor FlagRed(0xD7, 0x14, 0x1A);
const QColor FlagBlue(0x11, 0x45, 0x7E);

void CzechFlag(QPainter &p)
{
    Stripes(p, {Qt::white, FlagRed});
    p.setPen(Qt::NoPen);
    // Drawn after the stripes so the triangle covers them; its point reaches the centre (10, 7).
    p.setBrush(FlagBlue);
    p.drawPolygon(QPolygonF{{0, 0}, {10, 7}, {0, 14}});
}

void GermanFlag(QPainter &p)
{
    Stripes(p, {Qt::black, QColor(0xDD, 0x00, 0x00), QColor(0xFF, 0xCE, 0x00)});
}

void RussianFlag(QPainter &p)
{
    Stripes(p, {Qt::white, QColor(0x00, 0x39, 0xA6), FlagRed});
}

void SlovakFlag(QPainter &p)
{
    Stripes(p, {Qt::white, QColor(0x0B, 0x4E, 0xA2), QColor(0xEE, 0x1C, 0x25)});
    // A red shield with a white double cross, set towards the hoist and outlined in white.
    QPainterPath shield;
    shield.moveTo(3, 3);
    shield.lineTo(10, 3);
    shield.lineTo(10, 8);
    shield.quadTo(10, 11.5, 6.5, 12.5);
    shield.quadTo(3, 11.5, 3, 8);
    shield.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(0xEE, 0x1C, 0x25));
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 1.2));
    // Three strokes centred on x 6.5: the upright and two bars, the lower one wider.
    p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 11));
    p.drawLine(QPointF(5, 6), QPointF(8, 6));
    p.drawLine(QPointF(4.5, 8), QPointF(8.5, 8));
}

void UkrainianFlag(QPainter &p)
{
    Stripes(p, {QColor(0x00, 0x57, 0xB7), QColor(0xFF, 0xD7, 0x00)});
}

void MarkerPin(QPainter &p)
{
    // The tip is at (12, 31): the map control offsets the picture by (-12, -31).
    p.setPen(Qt::NoPen);
    // The shadow goes first so the pin is painted over it.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(18, 31), 9, 3); // shadow falling to the right
    QPainterPath pin;
    // From the tip at (12, 31) the outline curves up the left side to (2, 11), crosses the top as
    // a half circle of the 20 x 20 box, and comes down the right side mirrored about x 12.
    pin.moveTo(12, 31);
    pin.cubicTo(9, 24, 2, 19, 2, 11);
    pin.arcTo(QRectF(2, 1, 20, 20), 180, -180);
    pin.cubicTo(22, 19, 15, 24, 12, 31);
    p.setPen(InkPen(1.2, QColor(0x8B, 0x1A, 0x1A)));
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white dot sits at the centre of that half circle.
    p.drawEllipse(QPointF(12, 11), 4, 4);
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go into the current folder; mkpath creates missing parent
    // folders too.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // &= keeps going after a failed save, so the other files are still written and only the exit
    // status reports the failure.
    bool ok = true;
    ok &= Save(out, "NavZoomIn", {36, 36}, [](QPainter &p) { NavButton(p, true); });
    ok &= Save(out, "NavZoomOut", {36, 36}, [](QPainter &p) { NavButton(p, false); });
    ok &= Save(out, "Search", {22, 22}, [](QPainter &p) {
        p.setPen(InkPen(2.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(9, 9), 6, 6);
        p.setPen(InkPen(3.5));
        p.drawLine(QPointF(13.5, 13.5), QPointF(19.5, 19.5));
    });
    ok &= Save(out, "Open", {22, 22}, [](QPainter &p) {
        p.setPen(InkPen(1.4));
        p.setBrush(QColor(0xFF, 0xCA, 0x28));
        // The back panel carries a tab on its upper edge; the lighter front panel drawn over it is
        // slanted, its top edge shifted right of its bottom.
        QPolygonF back{{2, 5}, {8, 5}, {10, 7}, {19, 7}, {19, 18}, {2, 18}};
        p.drawPolygon(back);
        p.setBrush(QColor(0xFF, 0xE0, 0x82));
        QPolygonF front{{2, 18}, {5, 10}, {21, 10}, {19, 18}};
        p.drawPolygon(front);
    });
    ok &= Save(out, "Save", {22, 22}, [](QPainter &p) {
        // A camera: the button saves a picture of the map.
        p.setPen(InkPen(1.4));
        p.setBrush(QColor(0x90, 0xA4, 0xAE));
        p.drawRoundedRect(QRectF(2, 6, 18, 13), 2, 2);
        // The bar on the body's top edge and the white lens are drawn over the body.
        p.drawRect(QRectF(7, 3, 8, 3));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(11, 12.5), 4, 4);
    });
    ok &= Save(out, "OpenWMS", {22, 22}, [](QPainter &p) {
        p.setPen(InkPen(1.4));
        p.setBrush(QColor(0xBB, 0xDE, 0xFB));
        p.drawEllipse(QPointF(11, 11), 9, 9);
        p.setBrush(Qt::NoBrush);
        // A narrow ellipse and a line through the centre mark a globe's meridian and equator.
        p.drawEllipse(QPointF(11, 11), 4, 9);
        p.drawLine(QPointF(2, 11), QPointF(20, 11));
    });
    ok &= Save(out, "Resize", {16, 12}, [](QPainter &p) {
        p.setPen(InkPen(1.6));
        p.drawLine(QPointF(2, 6), QPointF(14, 6));
        // Arrowheads at both ends of the line, each a 3-pixel chevron.
        p.drawPolyline(QPolygonF{{5, 3}, {2, 6}, {5, 9}});
        p.drawPolyline(QPolygonF{{11, 3}, {14, 6}, {11, 9}});
    });
    ok &= Save(out, "Visible", {16, 16}, [](QPainter &p) {
        QPainterPath eye;
        eye.moveTo(1, 8);
        eye.quadTo(8, 1, 15, 8);
        // Two quadratic curves from (1, 8) to (15, 8) and back make the eye's almond shape.
        eye.quadTo(8, 15, 1, 8);
        p.setPen(InkPen(1.3));
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    });
    ok &= Save(out, "Invisible", {16, 16}, [](QPainter &p) {
        QPainterPath eye;
        eye.moveTo(1, 8);
        eye.quadTo(8, 1, 15, 8);
        eye.quadTo(8, 15, 1, 8);
        p.setPen(InkPen(1.3, QColor(0x9E, 0x9E, 0x9E)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(eye);
        // The stroke across the grey outline marks the hidden state.
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
    });
    ok &= Save(out, "Layers", {16, 16}, [](QPainter &p) { LayersStack(p, 16, Accent); });
    ok &= Save(out, "ChooserArrow", {12, 12}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        // A downward triangle, 8 wide and 5 tall.
        p.drawPolygon(QPolygonF{{2, 4}, {10, 4}, {6, 9}});
    });
    ok &= Save(out, "CloseApp", {20, 20}, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawRoundedRect(QRectF(1, 1, 18, 18), 3, 3);
        p.setPen(InkPen(2.2, Qt::white));
        p.drawLine(QPointF(6, 6), QPointF(14, 14));
        p.drawLine(QPointF(14, 6), QPointF(6, 14));
    });
    ok &= Save(out, "LangCZ", {20, 14}, CzechFlag);
    ok &= Save(out, "LangDE", {20, 14}, GermanFlag);
    ok &= Save(out, "LangEN", {20, 14}, UnionFlag);
    ok &= Save(out, "LangRU", {20, 14}, RussianFlag);
    ok &= Save(out, "LangSK", {20, 14}, SlovakFlag);
    ok &= Save(out, "LangUA", {20, 14}, UkrainianFlag);
    // The 33 x 41 canvas leaves room for the shadow, which reaches x 27 and y 34.
    ok &= Save(out, "Marker", {33, 41}, MarkerPin);
    ok &= Save(out, "AppIcon", {256, 256}, [](QPainter &p) {
        // A folded map with a track on it and a pin where it ends.
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
        // Three panels share fold edges at x 104 and 156, their tops and bottoms zigzagging by 18;
        // the middle panel gets its own shade.
        const QPolygonF panels[3] = {{{44, 70}, {104, 52}, {104, 200}, {44, 218}},
                                     {{104, 52}, {156, 70}, {156, 218}, {104, 200}},
                                     {{156, 70}, {214, 52}, {214, 200}, {156, 218}}};
        const QColor shades[3] = {QColor(0xF5, 0xF1, 0xE6), QColor(0xE4, 0xDD, 0xCB), QColor(0xF5, 0xF1, 0xE6)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(shades[i]);
            p.drawPolygon(panels[i]);
        }
        QPen track(Accent, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(track);
        p.setBrush(Qt::NoBrush);
        // The track ends at (188, 108), just above the pin's tip at (188, 112), so the pin drawn
        // next covers its end.
        p.drawPolyline(QPolygonF{{62, 186}, {92, 150}, {122, 166}, {146, 120}, {176, 134}, {188, 108}});
        p.setPen(InkPen(5));
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        QPainterPath pin;
        pin.moveTo(188, 112);
        // The same outline as MarkerPin at a larger size: a 48-wide half circle centred on (188,
        // 64), where the white dot goes.
        pin.cubicTo(170, 84, 164, 76, 164, 64);
        pin.arcTo(QRectF(164, 40, 48, 48), 180, -180);
        pin.cubicTo(212, 76, 206, 84, 188, 112);
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(188, 64), 9, 9);
    });
    ok &= Save(out, "Fullscreen", {32, 32}, [](QPainter &p) {
        p.setPen(InkPen(1.5));
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
        p.setPen(InkPen(2.5));
        for (const QPointF corner : {QPointF(9, 9), QPointF(23, 9), QPointF(23, 23), QPointF(9, 23)}) {
            // dx and dy point towards the centre 16, so each bracket opens inwards: the corner (9,
            // 9) draws (9, 14), (9, 9), (14, 9).
            const qreal dx = corner.x() < 16 ? 5 : -5, dy = corner.y() < 16 ? 5 : -5;
            p.drawPolyline(QPolygonF{corner + QPointF(0, dy), corner, corner + QPointF(dx, 0)});
        }
    });
    ok &= Save(out, "BtnRoutePlanner", {24, 24}, [](QPainter &p) {
        p.setPen(InkPen(2.2, Blue));
        QPainterPath route;
        route.moveTo(5, 19);
        // The curve runs from the start dot at (5, 19) to the end dot at (19, 5), each dot drawn
        // over it.
        route.cubicTo(12, 19, 6, 6, 19, 5);
        p.drawPath(route);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x43, 0xA0, 0x47));
        p.drawEllipse(QPointF(5, 19), 3.5, 3.5);
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawEllipse(QPointF(19, 5), 3.5, 3.5);
    });
    ok &= Save(out, "BtnLayers", {24, 24}, [](QPainter &p) { LayersStack(p, 24, Accent); });
    ok &= Save(out, "BtnTracklogs", {24, 24}, [](QPainter &p) {
        p.setPen(InkPen(1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 2, 18, 20));
        p.setPen(InkPen(2.2, QColor(0x00, 0xC8, 0x00)));
        // Rises overall from (6, 17) to (18, 6) inside the page rectangle.
        p.drawPolyline(QPolygonF{{6, 17}, {10, 10}, {14, 14}, {18, 6}});
    });
    ok &= Save(out, "BtnOnline", {24, 24}, [](QPainter &p) {
        p.setPen(InkPen(1.5, Blue));
        p.setBrush(QColor(0xBB, 0xDE, 0xFB));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4.5, 10);
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        // Two more lines at y 7 and 17, shorter than the equator so they stay inside the circle.
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
    });
    ok &= Save(out, "BtnSettings", {24, 24}, [](QPainter &p) { Gear(p, 24); });
    // Any failed save gives status 1.
    return ok ? 0 : 1;
}
