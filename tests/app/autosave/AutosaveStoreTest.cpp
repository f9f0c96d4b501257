// The autosave writer and the sets a program leaves, without a window: these run under
// ThreadSanitizer too.
#include "AutosaveRecovery.h"
#include "AutosaveStore.h"
#include "MapVectorLayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TLayerCopy SampleCopy(std::uint64_t Serial, const QString &Name, int Points)
{
    TMapVectorLayer layer(nullptr, Name);
    for (int i = 0; i < Points; ++i)
        layer.AddVector(19.0f + 0.001f * static_cast<float>(i), 48.5f, i + 1 == Points);
    layer.AddMarker(19.2f, 48.6f);
    layer.MapMarkers[0]->Name = QStringLiteral("Hut");
    TLayerCopy copy = CopyLayer(layer);
    copy.Serial = Serial;
    copy.Source = QStringLiteral("/somewhere/%1.gpx").arg(Name);
    return copy;
}

QStringList GpxFiles(const QString &Folder) { return QDir(Folder).entryList({QStringLiteral("*.gpx")}, QDir::Files); }

// Writes queued from the main thread land in order on the writer's thread: the newest copy
// of a layer wins, a removed layer's file goes, and closing removes the whole set.
TEST(AutosaveStore, WritesInOrderOffTheMainThreadAndCloseRemovesTheSet)
{
    const QTemporaryDir root;
    TAutosaveStore store(root.path());
    ASSERT_TRUE(store.Open());
    for (int i = 0; i < 20; ++i)
        store.Write(SampleCopy(1, QStringLiteral("Walk"), 10 + i));
    store.Write(SampleCopy(2, QStringLiteral("Ride"), 5));
    store.Remove(2);
    store.Write(SampleCopy(3, QStringLiteral("Hike"), 5));
    store.Wait();
    EXPECT_EQ(GpxFiles(store.Folder()), QStringList({QStringLiteral("layer-1.gpx"), QStringLiteral("layer-3.gpx")}));
    EXPECT_EQ(store.WriteCount(), 22);

    TMapVectorLayer read(nullptr, QString());
    read.LoadFromFile(QDir(store.Folder()).filePath(QStringLiteral("layer-1.gpx")));
    EXPECT_EQ(read.MapVectors.size(), 29u);
    ASSERT_EQ(read.MapMarkers.size(), 1u);
    EXPECT_EQ(read.MapMarkers[0]->Name, QStringLiteral("Hut"));

    const QString folder = store.Folder();
    store.Close();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A set whose owner is alive is never taken, not even by another set of the same process;
// one left without its owner is found with its layers' names, and an empty one is removed.
TEST(AutosaveStore, OnlySetsWithoutALiveOwnerAreFound)
{
    const QTemporaryDir root;
    TAutosaveStore live(root.path());
    live.Write(SampleCopy(1, QStringLiteral("Live"), 3));
    live.Wait();
    QString leftFolder;
    QString emptyFolder;
    {
        TAutosaveStore left(root.path());
        left.Write(SampleCopy(7, QStringLiteral("Left"), 3));
        left.Wait();
        leftFolder = left.Folder();
        TAutosaveStore empty(root.path());
        emptyFolder = empty.Folder();
    } // gone without closing, as after a crash

    TAutosaveStore own(root.path());
    std::vector<TRecoveredSet> sets = FindLeftSets(root.path(), own.Folder());
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].Folder, leftFolder);
    ASSERT_EQ(sets[0].Layers.size(), 1u);
    EXPECT_EQ(sets[0].Layers[0].Name, QStringLiteral("Left"));
    EXPECT_EQ(sets[0].Layers[0].Source, QStringLiteral("/somewhere/Left.gpx"));
    EXPECT_TRUE(sets[0].Layers[0].Saved.isValid());
    EXPECT_FALSE(QFileInfo::exists(emptyFolder));
    // Held while it is offered: nobody else finds it meanwhile.
    EXPECT_TRUE(FindLeftSets(root.path(), own.Folder()).empty());
    RemoveSet(sets[0]);
    EXPECT_FALSE(QFileInfo::exists(leftFolder));
    EXPECT_EQ(GpxFiles(live.Folder()).size(), 1);
}

TEST(AutosaveStore, DiscardedSetsAreKeptNewestFive)
{
    const QTemporaryDir root;
    QStringList discarded;
    for (int i = 0; i < 7; ++i) {
        {
            TAutosaveStore left(root.path());
            left.Write(SampleCopy(1, QStringLiteral("Set %1").arg(i), 3));
            left.Wait();
        }
        std::vector<TRecoveredSet> sets = FindLeftSets(root.path(), QString());
        ASSERT_EQ(sets.size(), 1u);
        DiscardSet(sets[0], root.path());
    }
    const QDir kept(QDir(root.path()).filePath(QStringLiteral("discarded")));
    const QStringList names = kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(names.size(), KeptDiscardedSets);
    for (const QString &name : names) {
        QFile index(QDir(kept.filePath(name)).filePath(QLatin1String(TAutosaveStore::IndexName)));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        const QByteArray text = index.readAll();
        EXPECT_FALSE(text.contains("Set 0") || text.contains("Set 1")) << "the oldest two went";
    }
}

} // namespace
