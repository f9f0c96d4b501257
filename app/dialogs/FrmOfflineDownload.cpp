/*
 * Builds the offline-download dialog: a check box for each layer, a zoom range, and labels for the
 * tile count, the fresh tiles and the estimated size. Every change to a box or spin box calls
 * Recount. Recount counts tiles on the GUI thread, then starts a worker thread that counts tiles
 * the caches already hold fresh. Each recount first stops and joins the previous worker and raises
 * a generation number, so FreshCounted drops a late answer from an older count. FLayers, ChkLayers
 * and FCaches are filled in step, so one index names the same layer in all three.
 */
#include "FrmOfflineDownload.h"

#include "CacheStats.h"
#include "MbTilesStore.h"
#include "SeedRules.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TFrmOfflineDownload::TFrmOfflineDownload(std::vector<TSeedLayer> Layers, TSeedArea Area, const QString &AreaText,
                                         int CurrentZoom, int RefreshAfterDays, QWidget *Parent)
    : QDialog(Parent), FLayers(std::move(Layers)), FArea(std::move(Area)), FRefreshAfterDays(RefreshAfterDays)
{
    setWindowTitle(tr("Download for offline use"));
    auto *layout = new QVBoxLayout(this);
    auto *area = new QLabel(AreaText, this);
    area->setTextFormat(Qt::PlainText);
    layout->addWidget(area);

    layout->addWidget(new QLabel(tr("Layers:"), this));
    // Only selectable layers raise the zoom ceiling. If every layer is refused, deepest stays 0
    // and both spin boxes offer zoom 0 alone.
    int deepest = 0;
    for (const TSeedLayer &layer : FLayers) {
        auto *check = new QCheckBox(layer.Name, this);
        // A refused layer is unchecked and disabled. Request and Recount both require checked and
        // enabled, so such a layer is never counted or requested.
        const bool refused = SeedRules::IsOsmFoundationTileUrl(layer.UrlTemplate);
        check->setChecked(!refused);
        check->setEnabled(!refused);
        layout->addWidget(check);
        if (refused) {
            auto *why = new QLabel(SeedRules::OsmRefusalText(layer.Name), this);
            why->setTextFormat(Qt::PlainText);
            why->setWordWrap(true);
            why->setIndent(20);
            layout->addWidget(why);
        } else {
            deepest = std::max(deepest, layer.MaxZoom);
        }
        // Refused layers get an entry too, keeping ChkLayers and FCaches aligned by index with
        // FLayers.
        ChkLayers.push_back(check);
        connect(check, &QCheckBox::toggled, this, &TFrmOfflineDownload::Recount);
        TLayerCache cache;
        // When a cache's statistics cannot be read, the layer keeps zero tiles and zero bytes for
        // EstimateBytes.
        if (const auto stats = ReadCacheStats(layer.CachePath)) {
            cache.Tiles = stats->Tiles;
            cache.Bytes = stats->TileBytes;
        }
        FCaches.push_back(cache);
    }

    auto *zooms = new QHBoxLayout;
    zooms->addWidget(new QLabel(tr("Zoom from"), this));
    SpnFrom = new QSpinBox(this);
    SpnTo = new QSpinBox(this);
    const int top = std::max(deepest, 0);
    SpnFrom->setRange(0, top);
    SpnTo->setRange(0, top);
    // The range starts at the map's zoom and goes three deeper, clamped to what the layers reach.
    // For example, with CurrentZoom 14 and top 16 it gives From 14 and To 16; with CurrentZoom 20
    // both become 16.
    SpnFrom->setValue(std::clamp(CurrentZoom, 0, top));
    SpnTo->setValue(std::clamp(CurrentZoom + 3, 0, top));
    zooms->addWidget(SpnFrom);
    zooms->addWidget(new QLabel(tr("to"), this));
    zooms->addWidget(SpnTo);
    zooms->addStretch();
    layout->addLayout(zooms);
    // Each box pushes the other so that From <= To always holds. Setting the other box runs its
    // own handler as well, so one drag can recount twice; the second recount stops the first one's
    // worker.
    connect(SpnFrom, &QSpinBox::valueChanged, this, [this](int value) {
        if (SpnTo->value() < value)
            SpnTo->setValue(value);
        Recount();
    });
    connect(SpnTo, &QSpinBox::valueChanged, this, [this](int value) {
        if (SpnFrom->value() > value)
            SpnFrom->setValue(value);
        Recount();
    });

    auto *figures = new QFormLayout;
    LblTiles = new QLabel(this);
    LblFresh = new QLabel(this);
    LblSize = new QLabel(this);
    figures->addRow(tr("Tiles:"), LblTiles);
    figures->addRow(tr("Already in the cache and fresh:"), LblFresh);
    figures->addRow(tr("Estimated size:"), LblSize);
    layout->addLayout(figures);
    LblWarning = new QLabel(this);
    LblWarning->setTextFormat(Qt::PlainText);
    LblWarning->setWordWrap(true);
    layout->addWidget(LblWarning);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    BtnDownload = buttons->addButton(tr("Download"), QDialogButtonBox::AcceptRole);
    BtnDownload->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fills the labels and starts the first fresh count for the initial choice.
    Recount();
}

TFrmOfflineDownload::~TFrmOfflineDownload()
{
    // A std::thread that is still joinable when destroyed terminates the program, so the worker is
    // stopped and joined first.
    StopCounting();
}

TSeedRequest TFrmOfflineDownload::Request() const
{
    TSeedRequest request;
    for (std::size_t i = 0; i < FLayers.size(); ++i)
        if (ChkLayers[i]->isChecked() && ChkLayers[i]->isEnabled())
            request.Layers.push_back(FLayers[i]);
    request.Area = FArea;
    request.From = SpnFrom->value();
    request.To = SpnTo->value();
    return request;
}

void TFrmOfflineDownload::StopCounting()
{
    // FStop stays null until the first Recount starts a worker.
    if (FStop)
        FStop->store(true);
    if (FCounter.joinable())
        FCounter.join();
}

void TFrmOfflineDownload::Recount()
{
    // The old worker must end before FCounter is assigned anew, because assigning to a joinable
    // std::thread terminates the program.
    StopCounting();
    const TSeedRequest request = Request();
    const QLocale locale;
    FTiles = 0;
    // FreshCount reports -1, "still counting", until FreshCounted brings this choice's number.
    FFresh = -1;
    // The generation number identifies this choice. Results posted by earlier counts carry an
    // older number.
    ++FGeneration;
    // Each layer's tiles, clipped to its deepest zoom; none when the limit is passed.
    std::vector<std::pair<std::size_t, std::vector<TSeedTile>>> perLayer;
    std::int64_t bytes = 0;
    bool tooMany = false;
    for (std::size_t i = 0; i < FLayers.size() && !tooMany; ++i) {
        if (!ChkLayers[i]->isChecked() || !ChkLayers[i]->isEnabled())
            continue;
        // The limit is what is left of MaxTiles, plus one, across all layers. With a limit of
        // 1000, a first layer of 600 tiles leaves 401 for the next. If SeedTiles returns nothing,
        // the total passed MaxTiles. The top zoom is clipped to this layer's MaxZoom.
        auto tiles = SeedTiles(FArea, request.From, std::min(request.To, FLayers[i].MaxZoom), SeedRules::MaxTiles + 1 - FTiles);
        if (!tiles) {
            tooMany = true;
            break;
        }
        FTiles += static_cast<std::int64_t>(tiles->size());
        bytes += SeedRules::EstimateBytes(static_cast<std::int64_t>(tiles->size()), FCaches[i].Tiles, FCaches[i].Bytes);
        perLayer.emplace_back(i, std::move(*tiles));
    }
    // When the limit is passed, the collected tiles are discarded and no worker starts. FFresh
    // stays -1 and Download is disabled.
    if (tooMany) {
        LblTiles->setText(tr("more than %1").arg(locale.toString(static_cast<qlonglong>(SeedRules::MaxTiles))));
        LblFresh->setText(QStringLiteral("-"));
        LblSize->setText(QStringLiteral("-"));
        LblWarning->setText(SeedRules::TooManyTilesText(SeedRules::MaxTiles + 1));
        BtnDownload->setEnabled(false);
        return;
    }
    LblTiles->setText(locale.toString(static_cast<qlonglong>(FTiles)));
    LblSize->setText(SeedRules::FormatBytes(bytes));
    LblWarning->setText(SeedRules::ManyTilesWarning(FTiles));
    // Download is only possible with at least one tile; with no layer checked the count is 0.
    BtnDownload->setEnabled(FTiles > 0);
    LblFresh->setText(tr("counting..."));

    std::vector<std::pair<QString, std::vector<TSeedTile>>> work;
    // The work holds only cache paths and tile lists, moved out of perLayer. The thread shares
    // nothing with the dialog but the stop flag.
    for (auto &[layer, tiles] : perLayer)
        work.emplace_back(FLayers[layer].CachePath, std::move(tiles));
    // Each count gets a new flag. The stopped worker keeps its own shared_ptr to the old flag,
    // which is already set.
    FStop = std::make_shared<std::atomic<bool>>(false);
    FCounter = std::thread([work = std::move(work), stop = FStop, days = FRefreshAfterDays,
                            dialog = QPointer<TFrmOfflineDownload>(this), generation = FGeneration] {
        std::int64_t fresh = 0;
        for (const auto &[path, tiles] : work) {
            // A stopped count skips the remaining caches. A cache file that does not exist adds
            // nothing and is not opened.
            if (stop->load() || !QFileInfo::exists(path))
                continue;
            try {
                const auto store = TMbTilesStore::OpenCache(path);
                fresh += CountFreshTiles(*store, tiles, days, *stop);
            } catch (...) {
                // A cache that cannot be read holds nothing fresh.
            }
        }
        // A stopped count posts no result.
        if (stop->load())
            return;
        // The result is queued to the dialog's thread, so FreshCounted runs on the GUI thread. The
        // QPointer becomes null if the dialog is destroyed first, and the lambda checks it before
        // the call.
        QMetaObject::invokeMethod(
            dialog, [dialog, generation, fresh] {
                if (dialog)
                    dialog->FreshCounted(generation, fresh);
            },
            Qt::QueuedConnection);
    });
}

void TFrmOfflineDownload::FreshCounted(std::uint64_t Generation, std::int64_t Fresh)
{
    // A worker may have posted its result just before the next Recount stopped it. That result
    // arrives later with an old generation and is ignored.
    if (Generation != FGeneration)
        return;
    FFresh = Fresh;
    LblFresh->setText(QLocale().toString(static_cast<qlonglong>(Fresh)));
}
