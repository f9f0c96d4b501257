// Closing the window never loses the user's work silently: layers with unsaved changes are
// named once, and saved, discarded or the close cancelled as the user says.
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "MessageCapture.h"
#include "TileLoading.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every test gets a fresh main window whose two prompts are replaced by recording lambdas: Asked
// collects the layer names put to the user, Files the layer names the save dialog was opened for,
// and Proposed the paths it offered, while Answer is what the question returns.
class UnsavedWorkOnClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings are cleared both here and in TearDown, so nothing stored by one test reaches
        // the next.
        ClearSettings();
        // Switched off for the window's lifetime and switched back on in TearDown.
        OnlineMode = false;
        window = std::make_unique<TFrmMain>(&Secrets);
        // The question gets all names in one list, so one close that touches two layers appends
        // both to Asked in a single call.
        window->UnsavedWork->Ask = [this](const QStringList &names) {
            Asked << names;
            return Answer;
        };
        window->UnsavedWork->AskGpxFile = [this](const QString &name, const QString &proposed) {
            Files << name;
            Proposed << proposed;
            return Folder.filePath(name + QStringLiteral(".gpx"));
        };
    }
    void TearDown() override
    {
        // The window is destroyed before settings are cleared, so anything it stores while going
        // is wiped as well.
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }
    // Whether a close request was accepted.
    bool Close()
    {
        // A QCloseEvent starts out accepted, so a false result means the window called ignore()
        // and the close was cancelled.
        QCloseEvent event;
        QApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
    QTemporaryDir Folder;
    // Cancel is the default, so a test that never sets Answer keeps the window open and writes no
    // file.
    TUnsavedWorkChoice Answer = TUnsavedWorkChoice::Cancel;
    QStringList Asked;
    QStringList Files;
    QStringList Proposed;
};

TEST_F(UnsavedWorkOnClose, UntouchedLayersAndTheFixedOnesNeverAsk)
{
    // Markers in the places and routing layers, a layer marked saved after its edit, and a mere
    // selection must all close without a question.
    window->LayerPlaces->AddMarker(17, 48);
    window->LayerRouting->AddMarker(17, 48);
    auto *opened = window->KxDisplayMaps->Layers.AddNew<TMapVectorLayer>(QStringLiteral("Opened"));
    opened->AddMarker(17, 48);
    // MarkSaved makes the layer count as unmodified, so only edits made after this point would
    // lead to a question.
    opened->MarkSaved(); // as after loading
    window->LayerCustom->SelectAllMarkers();
    EXPECT_TRUE(Close());
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(UnsavedWorkOnClose, CancelKeepsTheWindowDiscardClosesSaveWritesEachLayer)
{
    window->LayerCustom->AddMarker(17, 48);
    auto *opened = window->KxDisplayMaps->Layers.AddNew<TMapVectorLayer>(QStringLiteral("Trip"));
    opened->AddVector(17, 48, false);
    opened->AddVector(17.1f, 48.1f, true);

    // On Cancel the close is refused after one question that names the custom layer first and then
    // "Trip".
    Answer = TUnsavedWorkChoice::Cancel;
    EXPECT_FALSE(Close());
    EXPECT_EQ(Asked, (QStringList{window->LayerCustom->Name, QStringLiteral("Trip")})) << "asked once, both named";

    Asked.clear();
    Answer = TUnsavedWorkChoice::Save;
    EXPECT_TRUE(Close());
    EXPECT_EQ(Asked.size(), 2);
    EXPECT_EQ(Files, (QStringList{window->LayerCustom->Name, QStringLiteral("Trip")}));
    EXPECT_TRUE(QFile::exists(Folder.filePath(QStringLiteral("Trip.gpx"))));
    // A successful write clears the layer's modified state.
    EXPECT_FALSE(opened->Modified());
}

// The save dialog proposes the layer's own file, "visnjan.gpx" and never "visnjan.gpx.gpx",
// where it came from.
TEST_F(UnsavedWorkOnClose, SavingProposesEachLayersOwnFileInItsFolder)
{
    QTemporaryDir source;
    // The layer's name already ends in ".gpx"; the proposal must not add a second extension.
    auto *opened = window->KxDisplayMaps->Layers.AddNew<TMapVectorLayer>(QStringLiteral("visnjan.gpx"));
    opened->FileName = source.filePath(QStringLiteral("visnjan.gpx"));
    opened->AddMarker(17, 48);
    Answer = TUnsavedWorkChoice::Save;
    EXPECT_TRUE(Close());
    EXPECT_EQ(Proposed, QStringList{source.filePath(QStringLiteral("visnjan.gpx"))});
}

// A layer that goes while the question is open is passed over, never read once freed.
TEST_F(UnsavedWorkOnClose, ALayerThatGoesWhileTheQuestionIsOpenIsPassedOver)
{
    auto *gone = window->KxDisplayMaps->Layers.AddNew<TMapVectorLayer>(QStringLiteral("Gone"));
    gone->AddMarker(17, 48);
    window->LayerCustom->AddMarker(17, 48);
    // The question itself removes "Gone" and answers Save, so only the custom layer may reach the
    // save dialog.
    window->UnsavedWork->Ask = [this, gone](const QStringList &) {
        window->KxDisplayMaps->Layers.Remove(gone);
        return TUnsavedWorkChoice::Save;
    };
    EXPECT_TRUE(Close());
    EXPECT_EQ(Files, QStringList{window->LayerCustom->Name});
}

TEST_F(UnsavedWorkOnClose, AFileThatCannotBeWrittenOrIsDeclinedKeepsTheWindowOpen)
{
    window->LayerCustom->AddMarker(17, 48);
    Answer = TUnsavedWorkChoice::Save;
    // An empty path stands for the user declining the save dialog, and the close is refused.
    window->UnsavedWork->AskGpxFile = [](const QString &, const QString &) { return QString(); };
    EXPECT_FALSE(Close());

    // The path points into a subfolder that was never created, so the write fails. One message is
    // reported, the layer stays modified and the window stays open.
    window->UnsavedWork->AskGpxFile = [this](const QString &, const QString &) {
        return Folder.filePath(QStringLiteral("missing/folder/x.gpx"));
    };
    MessageCapture messages;
    EXPECT_FALSE(Close());
    EXPECT_EQ(messages.Messages.size(), 1);
    EXPECT_TRUE(window->LayerCustom->Modified());

    // Discard closes the window even though the layer is still modified.
    Answer = TUnsavedWorkChoice::Discard;
    EXPECT_TRUE(Close());
}

} // namespace
