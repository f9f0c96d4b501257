// The window's placement and the chosen base map, kept from one run to the next.
#include "FrmMain.h"

#include "ConfigStore.h"
#include "LayerChooser.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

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
    if (width != NotStored || height != NotStored)
        resize(width != NotStored ? width : this->width(), height != NotStored ? height : this->height());
    QPoint position = pos();
    if (left == NotStored) {
        // Nothing stored: the window opens in the middle of the screen.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            position = screen->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2);
    } else {
        position.setX(left);
    }
    if (top != NotStored)
        position.setY(top);
    move(position);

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
