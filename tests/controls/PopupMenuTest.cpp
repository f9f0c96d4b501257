/*
 * Checks that the menu's OnPopup handler runs once and before the menu becomes visible, whether
 * the menu is opened through Popup or through QMenu::popup, so the handler's captions and enabled
 * states show from the start, and that a menu with no handler still opens.
 */
#include "KxPopupMenu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Opener {
    const char *Name;
    std::function<void(TKxPopupMenu &, QPoint)> Open;
};

// The map's and the track list's handlers set captions and enabled states: the menu must show
// them the moment it opens, whichever way it was opened.
TEST(KxPopupMenu, HandlerRunsBeforeTheMenuIsVisible)
{
    const Opener openers[] = {
        {"Popup", [](TKxPopupMenu &menu, QPoint at) { menu.Popup(at); }},
        {"QMenu::popup", [](TKxPopupMenu &menu, QPoint at) { menu.popup(at); }},
    };
    for (const Opener &opener : openers) {
        SCOPED_TRACE(opener.Name);
        TKxPopupMenu menu;
        QAction *item = menu.addAction(QStringLiteral("placeholder"));
        int runs = 0;
        // Starts as true, so a handler that never ran also fails the visibility check, not only
        // the run count.
        bool visibleDuringHandler = true;
        menu.OnPopup = [&](TKxPopupMenu *sender) {
            ++runs;
            visibleDuringHandler = sender->isVisible();
            item->setText(QStringLiteral("Center map here"));
            item->setEnabled(false);
        };
        opener.Open(menu, QPoint(40, 50));
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(visibleDuringHandler);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(item->text(), QStringLiteral("Center map here"));
        EXPECT_FALSE(item->isEnabled());
        menu.close();
    }
}

TEST(KxPopupMenu, OpensWithoutAHandler)
{
    TKxPopupMenu menu;
    menu.addAction(QStringLiteral("Copy Z/X/Y"));
    menu.Popup(QPoint(40, 50));
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

} // namespace
