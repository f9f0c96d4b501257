/*
 * Checks right clicks on the list box with its popup menu attached. A right click makes the
 * clicked row current, keeps the selection if that row is already in it and otherwise replaces it,
 * ignores Ctrl and Shift, and opens the menu at the click point; left clicks keep ordinary
 * extended selection. The fixture fills four rows, hooks Menu in through the PopupMenu field and
 * shows the list, and TearDown closes the menu so it does not outlive the test.
 */
#include "KxListBox.h"
#include "KxPopupMenu.h"

#include <gtest/gtest.h>

#include <QTest>

#include <set>

namespace {

class KxListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"Places", "Routing", "Custom markers and tracks", "Track 1"})
            List.addItem(QString::fromLatin1(name));
        List.setSelectionMode(QAbstractItemView::ExtendedSelection);
        List.PopupMenu = &Menu;
        Menu.addAction(QStringLiteral("Delete"));
        List.setGeometry(100, 100, 240, 160);
        List.show();
    }
    void TearDown() override { Menu.close(); }

    // Row centres are in viewport coordinates, because item views take mouse events on their
    // viewport; every click below goes there.
    QPoint Centre(int row) const { return List.visualItemRect(List.item(row)).center(); }

    void RightClick(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Press and release are sent separately so the Shift and Ctrl cases carry the modifiers on
        // both.
        QTest::mousePress(List.viewport(), Qt::RightButton, modifiers, Centre(row));
        QTest::mouseRelease(List.viewport(), Qt::RightButton, modifiers, Centre(row));
    }

    std::set<int> SelectedRows() const
    {
        std::set<int> rows;
        for (const QListWidgetItem *item : List.selectedItems())
            rows.insert(List.row(item));
        return rows;
    }

    void SelectRows(std::initializer_list<int> rows, int current)
    {
        List.clearSelection();
        for (int row : rows)
            List.item(row)->setSelected(true);
        // NoUpdate moves the current row without touching the selection set just before.
        List.setCurrentRow(current, QItemSelectionModel::NoUpdate);
    }

    TKxListBox List;
    TKxPopupMenu Menu;
};

TEST_F(KxListBoxTest, RightClickOnAnotherItemMakesItCurrentAndOpensTheMenuThere)
{
    SelectRows({0}, 0);
    RightClick(2);
    EXPECT_EQ(List.currentRow(), 2);
    EXPECT_EQ(SelectedRows(), std::set<int>{2});
    ASSERT_TRUE(Menu.isVisible());
    // The menu's top-left corner is the click point, mapped from the viewport to global
    // coordinates.
    EXPECT_EQ(Menu.pos(), List.viewport()->mapToGlobal(Centre(2)));
}

TEST_F(KxListBoxTest, RightClickNeverExtendsOrTogglesTheSelection)
{
    struct Case {
        const char *Name;
        int Row;
        Qt::KeyboardModifiers Modifiers;
        std::set<int> Selected;
        int Current;
    };
    // The selection before each case: rows 0, 1 and 3, row 1 current.
    const Case cases[] = {
        {"the current item", 1, {}, {0, 1, 3}, 1},
        {"the current item with Ctrl", 1, Qt::ControlModifier, {0, 1, 3}, 1},
        {"another selected item", 3, {}, {0, 1, 3}, 3},
        {"an unselected item with Shift", 2, Qt::ShiftModifier, {2}, 2},
        {"an unselected item with Ctrl", 2, Qt::ControlModifier, {2}, 2},
    };
    // A row already in the selection keeps the whole selection and only becomes current. An
    // unselected row replaces the selection with itself, and neither Shift nor Ctrl extends or
    // toggles it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SelectRows({0, 1, 3}, 1);
        // Closing first makes the visibility check reflect this case's click, not the one before.
        Menu.close();
        RightClick(c.Row, c.Modifiers);
        EXPECT_EQ(SelectedRows(), c.Selected);
        EXPECT_EQ(List.currentRow(), c.Current);
        EXPECT_TRUE(Menu.isVisible());
    }
}

TEST_F(KxListBoxTest, LeftClickKeepsItsOrdinaryHandling)
{
    SelectRows({0}, 0);
    QTest::mouseClick(List.viewport(), Qt::LeftButton, Qt::ControlModifier, Centre(2));
    EXPECT_EQ(SelectedRows(), (std::set<int>{0, 2}));
    EXPECT_FALSE(Menu.isVisible());
}

// With no PopupMenu set, a right click still picks the row and opens nothing.
TEST(KxListBox, RightClickWithoutAMenuOnlyPicksTheItem)
{
    TKxListBox list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    list.resize(100, 80);
    list.show();
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(list.currentRow(), 1);
}

} // namespace
