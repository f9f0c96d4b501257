// Nothing a user did is lost to a crash beyond the last autosave: changed layers are
// written now and then, their files go once the work is safe, and a program that was
// killed leaves exactly its unsaved layers to the next start.
#include "AppTestSupport.h"
#include "AutosaveStore.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "TileLoading.h"
#include "autosave/Autosave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

namespace {

constexpr const char *ChildDataVariable = "TORVIX_AUTOSAVE_CHILD_DATA";

TMapVectorLayer &AddLayer(TFrmMain &Window, const QString &Name, int Points)
{
    auto *layer = Window.KxDisplayMaps->Layers.AddNew<TMapVectorLayer>(Name);
    for (int i = 0; i < Points; ++i)
        layer->AddVector(19.0f + 0.001f * static_cast<float>(i), 48.5f, i + 1 == Points);
    layer->MarkSaved();
    return *layer;
}

QStringList LayerFiles(const TAutosave &Autosave)
{
    return QDir(Autosave.Store()->Folder()).entryList({QStringLiteral("*.gpx")}, QDir::Files, QDir::Name);
}

QString FileOf(const TMapVectorLayer &Layer) { return QStringLiteral("layer-%1.gpx").arg(Layer.Serial()); }

class Autosave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false;
        window = std::make_unique<TFrmMain>(&Secrets);
        window->UnsavedWork->Ask = [](const QStringList &) { return TUnsavedWorkChoice::Discard; };
    }
    void TearDown() override
    {
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }
    void SaveNow()
    {
        window->Autosave->SaveNow();
        window->Autosave->Store()->Wait();
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
};

TEST_F(Autosave, WritesOnlyChangedLayersAndDropsTheirFilesOnceTheWorkIsSafe)
{
    TAutosave &autosave = *window->Autosave;
    EXPECT_EQ(autosave.Seconds(), 60);
    TMapVectorLayer &walk = AddLayer(*window, QStringLiteral("Walk"), 5);
    TMapVectorLayer &ride = AddLayer(*window, QStringLiteral("Ride"), 5);
    TMapVectorLayer &hike = AddLayer(*window, QStringLiteral("Hike"), 5);
    TEditHistory &history = window->KxDisplayMaps->History;
    history.AddMarker(walk, 19.0f, 48.6f);
    history.AddMarker(ride, 19.0f, 48.6f);
    SaveNow();
    EXPECT_EQ(LayerFiles(autosave), QStringList({FileOf(walk), FileOf(ride)}));
    EXPECT_EQ(autosave.Store()->WriteCount(), 2);
    SaveNow();
    EXPECT_EQ(autosave.Store()->WriteCount(), 2) << "nothing changed since";

    history.AddMarker(hike, 19.0f, 48.6f);
    SaveNow();
    EXPECT_EQ(autosave.Store()->WriteCount(), 3) << "only the changed layer";

    // Saved by the user, back at its saved state by undo, deleted: each loses its file.
    const QTemporaryDir folder;
    walk.SaveToFile(folder.filePath(QStringLiteral("walk.gpx")));
    history.Undo(); // Hike's marker
    history.DeleteLayer(ride);
    QApplication::processEvents();
    autosave.Store()->Wait();
    EXPECT_TRUE(LayerFiles(autosave).isEmpty()) << "without waiting for the next autosave";

    history.Undo(); // Ride comes back, still unsaved
    SaveNow();
    EXPECT_EQ(LayerFiles(autosave), QStringList({FileOf(ride)}));

    // A normal close removes the whole set.
    const QString set = autosave.Store()->Folder();
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    ASSERT_TRUE(close.isAccepted());
    EXPECT_FALSE(QFileInfo::exists(set));
}

TEST_F(Autosave, ZeroSecondsTurnsItOff)
{
    window.reset();
    QSettings().setValue(QStringLiteral("Options/AutosaveSeconds"), 0);
    window = std::make_unique<TFrmMain>(&Secrets);
    EXPECT_EQ(window->Autosave->Store(), nullptr);
    window->Autosave->SaveNow(); // does nothing, and does not fail
}

// The child: a program that edits two layers, autosaves, says so, and waits to be killed.
TEST_F(Autosave, DISABLED_ChildEditsAndWaitsToBeKilled)
{
    const char *data = std::getenv(ChildDataVariable);
    ASSERT_NE(data, nullptr);
    window.reset();
    setenv("XDG_DATA_HOME", data, 1);
    window = std::make_unique<TFrmMain>(&Secrets);
    AddLayer(*window, QStringLiteral("Untouched"), 4);
    TMapVectorLayer &walk = AddLayer(*window, QStringLiteral("Walk"), 6);
    TMapVectorLayer &ride = AddLayer(*window, QStringLiteral("Ride"), 3);
    ride.FileName = QStringLiteral("/tracks/ride.gpx");
    window->KxDisplayMaps->History.AddMarker(walk, 19.3f, 48.7f);
    walk.MapMarkers.back()->Name = QStringLiteral("Hut");
    window->KxDisplayMaps->History.ClearLayer(ride);
    window->KxDisplayMaps->History.AddTrackPoint(ride, 20.0f, 49.0f);
    SaveNow();
    // The parent removes this process's private folders: nothing here ends normally.
    std::printf("READY %s\n", QFileInfo(qEnvironmentVariable("XDG_CONFIG_HOME")).path().toLocal8Bit().constData());
    std::fflush(stdout);
    for (;;) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// A program killed mid-edit (no clean shutdown) and one running beside it: the running one's
// set is never offered; once it is killed, the next window offers exactly its unsaved
// layers and restores them as unsaved layers with their names and content.
TEST_F(Autosave, AKilledProgramsLayersAreOfferedAndRestoredButNeverARunningOnes)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildDataVariable), data);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=Autosave.DISABLED_ChildEditsAndWaitsToBeKilled")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    auto ready = [&output] { return output.contains("READY") && output.mid(output.indexOf("READY")).contains('\n'); };
    while (!ready() && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("READY")) << output.constData() << child.readAllStandardError().constData();

    std::vector<TRecoveredLayer> offered;
    window->Autosave->AskRecovery = [&offered](const std::vector<TRecoveredLayer> &Layers) {
        offered = Layers;
        return TRecoveryChoice::Restore;
    };
    window->Autosave->OfferRecovery();
    EXPECT_TRUE(offered.empty()) << "the running program's set is its own";

    child.kill(); // SIGKILL: nothing of the child runs any more
    ASSERT_TRUE(child.waitForFinished(10000));
    const QString childHome = QString::fromLocal8Bit(output.mid(output.indexOf("READY ") + 6).split('\n').front().trimmed());
    if (QFileInfo(childHome).fileName().startsWith(QStringLiteral("torvix-home-")))
        QDir(childHome).removeRecursively();
    window->Autosave->OfferRecovery();
    ASSERT_EQ(offered.size(), 2u);
    QStringList names;
    for (const TRecoveredLayer &layer : offered)
        names << layer.Name;
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Ride"), QStringLiteral("Walk")}));

    auto *walk = dynamic_cast<TMapVectorLayer *>(window->KxDisplayMaps->Layers[window->KxDisplayMaps->Layers.Count() - 1]);
    auto *ride = dynamic_cast<TMapVectorLayer *>(window->KxDisplayMaps->Layers[window->KxDisplayMaps->Layers.Count() - 2]);
    ASSERT_TRUE(walk && ride);
    if (walk->Name != QStringLiteral("Walk"))
        std::swap(walk, ride);
    EXPECT_EQ(walk->Name, QStringLiteral("Walk"));
    EXPECT_EQ(walk->MapVectors.size(), 6u);
    ASSERT_EQ(walk->MapMarkers.size(), 1u);
    EXPECT_EQ(walk->MapMarkers[0]->Name, QStringLiteral("Hut"));
    EXPECT_TRUE(walk->Modified());
    EXPECT_EQ(ride->Name, QStringLiteral("Ride"));
    ASSERT_EQ(ride->MapVectors.size(), 1u);
    EXPECT_FLOAT_EQ(ride->MapVectors[0]->LonLat.X, 20.0f);
    EXPECT_TRUE(ride->Modified());
    EXPECT_EQ(ride->FileName, QStringLiteral("/tracks/ride.gpx")) << "saved where it belongs";

    // Restored work is this program's now: its own set holds it, the killed one's is gone.
    EXPECT_EQ(LayerFiles(*window->Autosave).size(), 2);
    offered.clear();
    window->Autosave->OfferRecovery();
    EXPECT_TRUE(offered.empty());
}

TEST_F(Autosave, DiscardingPutsTheSetAside)
{
    {
        TAutosaveStore left(TAutosave::Root());
        TMapVectorLayer layer(nullptr, QStringLiteral("Old"));
        layer.AddMarker(19.0f, 48.0f);
        left.Write(CopyLayer(layer));
        left.Wait();
    }
    int asked = 0;
    window->Autosave->AskRecovery = [&asked](const std::vector<TRecoveredLayer> &) {
        ++asked;
        return TRecoveryChoice::Discard;
    };
    const int layers = window->KxDisplayMaps->Layers.Count();
    window->Autosave->OfferRecovery();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window->KxDisplayMaps->Layers.Count(), layers);
    EXPECT_EQ(QDir(QDir(TAutosave::Root()).filePath(QStringLiteral("discarded")))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1);
    window->Autosave->OfferRecovery();
    EXPECT_EQ(asked, 1);
}

} // namespace
