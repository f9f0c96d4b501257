// Undo and redo as the user reaches them: the keys, the map's menu, the layers panel's
// commands and the node dialog.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "KxPopupMenu.h"
#include "KxStyledWidgets.h"
#include "MapContextMenu.h"
#include "MapVectorLayer.h"
#include "MarkerRef.h"
#include "TileLoading.h"
#include "dialogs/FrmMapObjectInfo.h"
#include "panels/LayerListItem.h"
#include "panels/LayersPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

// Each test gets a new main window with three saved vector layers, "First", "Second" and "Third".
// Each layer holds five vectors at latitude 48.5, with longitudes from 19.00 to 19.04.
class UndoCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false;
        window = std::make_unique<TFrmMain>(&Secrets);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Makes the window active, so its key shortcuts receive the keys sent in Keys.
        QApplication::setActiveWindow(window.get());
        // Closing a layer with unsaved changes would ask the user. Here the answer is always to
        // discard.
        Panel().AskUnsavedLayer = [](const TMapVectorLayer &) { return TFraLayers::TUnsavedAnswer::Discard; };
        for (const char *name : {"First", "Second", "Third"}) {
            auto *layer = Map().Layers.AddNew<TMapVectorLayer>(QString::fromLatin1(name));
            for (int i = 0; i < 5; ++i)
                layer->AddVector(19.0f + 0.01f * static_cast<float>(i), 48.5f, i == 4);
            // Each layer starts in its saved state, which later undo checks compare against.
            layer->MarkSaved();
        }
        // The panel is rebuilt to list the layers added directly to the map.
        Panel().RebuildList();
    }
    void TearDown() override
    {
        // The window is destroyed before the settings are cleared, so nothing it still holds is
        // left behind.
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TFraLayers &Panel() { return *window->PanelLayers; }
    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }
    // Returns null when no layer has the name or when that layer is not a vector layer.
    TMapVectorLayer *Layer(const QString &Name)
    {
        for (const auto &layer : Map().Layers)
            if (layer->Name == Name)
                return dynamic_cast<TMapVectorLayer *>(layer.get());
        return nullptr;
    }
    // Only vector layers that are not Fixed are named, in the map's layer order.
    QStringList LayerNames()
    {
        QStringList names;
        for (const auto &layer : Map().Layers)
            if (dynamic_cast<TMapVectorLayer *>(layer.get()) && !layer->Fixed)
                names << layer->Name;
        return names;
    }
    // Compares by identity, so a restored layer is found only if its own object is back in the
    // panel's list.
    bool Listed(const TMapLayer *Layer)
    {
        for (int i = 0; i < Panel().LsbTracklogs->count(); ++i)
            if (&static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i))->Layer() == Layer)
                return true;
        return false;
    }
    // The Select flag makes the row current without clearing the selection just set.
    void Select(const TMapLayer *Layer)
    {
        Panel().LsbTracklogs->clearSelection();
        for (int i = 0; i < Panel().LsbTracklogs->count(); ++i)
            if (auto *item = static_cast<TLayerListBoxItem *>(Panel().LsbTracklogs->item(i)); &item->Layer() == Layer) {
                item->setSelected(true);
                Panel().LsbTracklogs->setCurrentItem(item, QItemSelectionModel::Select);
            }
    }
    void Keys(Qt::Key Key, Qt::KeyboardModifiers Modifiers)
    {
        QTest::keyClick(&Map(), Key, Modifiers);
        // Lets the work queued by the key press finish before the test reads the result.
        QApplication::processEvents();
    }
    // The first two entries of the map's menu as it is about to show.
    std::pair<QString, QString> MenuTexts(bool *UndoEnabled = nullptr)
    {
        // Refreshes the texts and enabled state as they would be when the menu opens.
        window->MapMenu->UpdateUndoItems();
        if (UndoEnabled != nullptr)
            *UndoEnabled = window->MapMenu->MniUndo->isEnabled();
        return {window->MapMenu->MniUndo->text(), window->MapMenu->MniRedo->text()};
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
};

// A deleted layer comes back at its place in the list, with its content, name, settings
// and unsaved state; the keys and the menu take every panel command back and forth.
TEST_F(UndoCommands, PanelCommandsAreUndoneByTheKeysAndTheMenu)
{
    // With no steps yet the entries carry no action name, and Undo is disabled.
    bool undoEnabled = true;
    EXPECT_EQ(MenuTexts(&undoEnabled), std::make_pair(QStringLiteral("Undo"), QStringLiteral("Redo")));
    EXPECT_FALSE(undoEnabled);

    TMapVectorLayer *second = Layer(QStringLiteral("Second"));
    const std::uint64_t serial = second->Serial();
    second->EditableTrack = true;
    second->TrackColor = TMapTrackColor::mtcFixed;
    // Added through the history, so the marker is itself a step below the deletion.
    Map().History.AddMarker(*second, 19.1f, 48.6f);
    Map().DefaultVectorLayer = second;
    Select(second);
    Panel().MniLayerCloseClick();
    EXPECT_EQ(LayerNames(), QStringList({QStringLiteral("First"), QStringLiteral("Third")}));
    EXPECT_NE(Map().DefaultVectorLayer, second);
    EXPECT_EQ(MenuTexts().first, QStringLiteral("Undo delete layer"));

    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LayerNames(), QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    second = Layer(QStringLiteral("Second"));
    ASSERT_NE(second, nullptr);
    // The restored layer keeps its serial and counts as unsaved, with its options and its marker
    // intact.
    EXPECT_EQ(second->Serial(), serial);
    EXPECT_TRUE(second->Modified());
    EXPECT_TRUE(second->EditableTrack);
    EXPECT_EQ(second->TrackColor, TMapTrackColor::mtcFixed);
    EXPECT_EQ(second->MapMarkers.size(), 1u);
    EXPECT_TRUE(Listed(second));
    // Undoing the deletion uncovers the marker step next, and the deletion moves to Redo.
    EXPECT_EQ(MenuTexts(), std::make_pair(QStringLiteral("Undo add marker"), QStringLiteral("Redo delete layer")));

    Keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Layer(QStringLiteral("Second")), nullptr);
    // Redo deletes the layer again, so neither its name nor its serial is found.
    EXPECT_EQ(Map().Layers.FindSerial(serial), nullptr);
    Keys(Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes as Ctrl+Y does.
    Keys(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Layer(QStringLiteral("Second")), nullptr);
    window->MapMenu->Undo();
    ASSERT_NE(Layer(QStringLiteral("Second")), nullptr);

    TMapVectorLayer *third = Layer(QStringLiteral("Third"));
    Panel().AskLayerName = [](const QString &) -> std::optional<QString> { return QStringLiteral("Evening"); };
    Select(third);
    Panel().MniLayerRenameClick();
    Select(third);
    Panel().MniLayerClearContentClick();
    EXPECT_TRUE(third->MapVectors.empty());
    EXPECT_TRUE(third->Modified());
    // Undoing the clear gives back the five vectors and the saved state, while the rename is still
    // in place.
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(third->MapVectors.size(), 5u);
    EXPECT_FALSE(third->Modified()) << "back at its saved state";
    EXPECT_EQ(third->Name, QStringLiteral("Evening"));
    // A second undo takes the rename back.
    Keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(third->Name, QStringLiteral("Third"));
    QApplication::processEvents(); // the row follows its layer's change
    bool captioned = false;
    for (int i = 0; i < Panel().LsbTracklogs->count(); ++i)
        captioned |= Panel().LsbTracklogs->item(i)->text().startsWith(QStringLiteral("Third"));
    EXPECT_TRUE(captioned);
}

TEST_F(UndoCommands, TheNodeDialogsRenameIsAStep)
{
    TMapVectorLayer *first = Layer(QStringLiteral("First"));
    // The marker is created outside the history and then saved, so the dialog's rename is the only
    // step.
    TMapMarkerRecord &marker = first->NewMarker(19.0f, 48.5f);
    marker.Name = QStringLiteral("Spring");
    first->MarkSaved();
    TFrmMapObjectInfo dialog(window.get());
    dialog.Marker = TMarkerRef(Map().Layers, marker);
    // The dialog is given the map's history, so its change is recorded there.
    dialog.History = &Map().History;
    dialog.FormShow();
    dialog.EdtNodeName->setText(QStringLiteral("Well"));
    dialog.BtnOKClick();
    EXPECT_EQ(marker.Name, QStringLiteral("Well"));
    EXPECT_EQ(MenuTexts().first, QStringLiteral("Undo rename marker"));
    window->MapMenu->Undo();
    EXPECT_EQ(first->MapMarkers[0]->Name, QStringLiteral("Spring"));
    // Undo also gives back the layer's unsaved state.
    EXPECT_FALSE(first->Modified());
    window->MapMenu->Redo();
    EXPECT_EQ(first->MapMarkers[0]->Name, QStringLiteral("Well"));
}

// The search results and the route are no user work: their changes are never steps.
TEST_F(UndoCommands, SearchResultsAndTheRouteMakeNoSteps)
{
    // Three changes to the places and routing layers leave nothing to undo.
    Map().History.AddMarker(*window->LayerPlaces, 19.0f, 48.5f);
    Map().History.AddMarker(*window->LayerRouting, 19.0f, 48.5f);
    Map().History.ClearLayer(*window->LayerPlaces);
    EXPECT_FALSE(Map().History.CanUndo());
}

} // namespace
