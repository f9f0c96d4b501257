// The window's placement and the chosen base map, kept from one run to the next.
#include "FrmMain.h"

#include "ConfigStore.h"
#include "LayerChooser.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {
const QString Section = QStringLiteral("Position");
constexpr int NotStored = -999;
constexpr QSize SmallestUsable(200, 150);
// A window shows at least this much of itself on a screen, or it cannot be found and moved.
constexpr QSize SmallestVisiblePiece(50, 50);

bool OnSomeScreen(const QRect &Placement)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect piece = Placement.intersected(screen->availableGeometry());
        if (piece.width() >= SmallestVisiblePiece.width() && piece.height() >= SmallestVisiblePiece.height())
            return true;
    }
    return false;
}

// The screen that shows the most of Placement; the primary one when none shows any.
const QScreen *ScreenOf(const QRect &Placement)
{
    const QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect piece = Placement.intersected(screen->availableGeometry());
        const qint64 area = qint64{piece.width()} * piece.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// No larger than the screen's free area, and inside it. A placement stored at another scale
// (1500 x 920 kept at a scale of 1 comes back as 3000 x 1840 screen pixels at 2) would
// otherwise open partly out of reach.
QRect FittedInto(const QRect &Placement, const QRect &Available)
{
    const QSize size = Placement.size().boundedTo(Available.size());
    const int left = std::clamp(Placement.left(), Available.left(), Available.left() + Available.width() - size.width());
    const int top = std::clamp(Placement.top(), Available.top(), Available.top() + Available.height() - size.height());
    return {QPoint(left, top), size};
}
} // namespace

void TFrmMain::LoadWindowPosition()
{
    TConfigStore store;
    int left = store.ReadInteger(Section, QStringLiteral("X"), NotStored);
    int top = store.ReadInteger(Section, QStringLiteral("Y"), NotStored);
    int width = store.ReadInteger(Section, QStringLiteral("Width"), NotStored);
    int height = store.ReadInteger(Section, QStringLiteral("Height"), NotStored);
    // A placement from another screen set-up, or a window shrunk to nothing, would leave
    // the window out of reach: it opens where a first start puts it instead.
    const QRect placement(left != NotStored ? left : x(), top != NotStored ? top : y(),
                          width != NotStored ? width : this->width(), height != NotStored ? height : this->height());
    if (placement.width() < SmallestUsable.width() || placement.height() < SmallestUsable.height()
        || !OnSomeScreen(placement))
        left = top = width = height = NotStored;
    QSize size(width != NotStored ? width : this->width(), height != NotStored ? height : this->height());
    QPoint position = pos();
    const QScreen *screen = left == NotStored ? QGuiApplication::primaryScreen() : ScreenOf(placement);
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    if (left == NotStored) {
        // Nothing stored: the window opens in the middle of the screen.
        if (screen)
            position = screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    } else {
        position.setX(left);
    }
    if (top != NotStored)
        position.setY(top);
    QRect fitted(position, size);
    if (screen)
        fitted = FittedInto(fitted, screen->availableGeometry());
    resize(fitted.size());
    move(fitted.topLeft());

    Qt::WindowStates state = windowState();
    if (store.ReadBool(Section, QStringLiteral("Maximized"), false))
        state |= Qt::WindowMaximized;
    if (store.ReadBool(Section, QStringLiteral("FullScreen"), false))
        state |= Qt::WindowFullScreen;
    setWindowState(state);

    const QString letter = store.ReadString(Section, QStringLiteral("BaseLayer"), QString(QLatin1Char(DefaultBaseLayerLetter)));
    for (int i = 0; i < BaseLayerCount; ++i) {
        if (letter == QLatin1Char(BaseLayerCatalogue[static_cast<std::size_t>(i)].Letter))
            Chooser->BaseButtons[static_cast<std::size_t>(i)]->setChecked(true);
    }
}

void TFrmMain::SaveWindowPosition()
{
    TConfigStore store;
    const Qt::WindowStates state = windowState();
    if (state.testFlag(Qt::WindowFullScreen)) {
        store.WriteBool(Section, QStringLiteral("FullScreen"), true);
        store.WriteBool(Section, QStringLiteral("Maximized"), false);
    } else if (state.testFlag(Qt::WindowMaximized)) {
        store.WriteBool(Section, QStringLiteral("Maximized"), true);
        store.WriteBool(Section, QStringLiteral("FullScreen"), false);
    } else {
        store.WriteBool(Section, QStringLiteral("FullScreen"), false);
        store.WriteBool(Section, QStringLiteral("Maximized"), false);
        store.WriteInteger(Section, QStringLiteral("X"), x());
        store.WriteInteger(Section, QStringLiteral("Y"), y());
        store.WriteInteger(Section, QStringLiteral("Width"), width());
        store.WriteInteger(Section, QStringLiteral("Height"), height());
    }
    store.WriteString(Section, QStringLiteral("BaseLayer"), QString(QLatin1Char(CheckedBaseLetter())));
}
