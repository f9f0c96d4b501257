// The settings dialog's tabs and their controls.
#include "FrmSettings.h"

#include "KxImage.h"
#include "KxStyledWidgets.h"
#include "PositionFormatChoice.h"
#include "ServerHosts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Gives a fixed width and nothing else: no validator or input limit is set, so the proxy host and
// password edits made with it take any text.
TKxEdit *NumberEdit(QWidget *Parent, int Width)
{
    auto *edit = new TKxEdit(Parent);
    edit->setFixedWidth(Width);
    return edit;
}

// A folder edit with its label above and its picker picture beside it.
void AddFolderRow(QGridLayout &Grid, int Row, const QString &Label, TKxEdit *&Edit, TKxImage *&Picker)
{
    // The grid must already be installed on its group box, because every widget of the row is
    // parented to the grid's widget; a grid not yet set on a widget has no parent widget here.
    QWidget *parent = Grid.parentWidget();
    // Each folder takes two grid rows, so Row 2 lands in grid rows 4 and 5; the label spans both
    // columns, and the edit and its picker share the row below it.
    Grid.addWidget(new TKxLabel(Label, parent), Row * 2, 0, 1, 2);
    Edit = new TKxEdit(parent);
    Grid.addWidget(Edit, Row * 2 + 1, 0);
    Picker = new TKxImage(parent);
    Picker->SetBitmapFromResource(QStringLiteral("Open"));
    Picker->setCursor(Qt::PointingHandCursor);
    Grid.addWidget(Picker, Row * 2 + 1, 1);
}
} // namespace

QWidget *TFrmSettings::CreateGlobalTab()
{
    // The tab is made without a parent; the caller has to place it in the tab control.
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    auto *options = new QGroupBox(tr("Options"), tab);
    auto *optionsLayout = new QVBoxLayout(options);
    ChbOptionsCheckForUpdates = new QCheckBox(tr("Automatically check for updates"), options);
    optionsLayout->addWidget(ChbOptionsCheckForUpdates);
    layout->addWidget(options);

    auto *folders = new QGroupBox(tr("Folders"), tab);
    auto *foldersLayout = new QGridLayout(folders);
    AddFolderRow(*foldersLayout, 0, tr("User tracklogs"), EdtFoldersUserTracklogs, ImgFoldersUserTracklogs);
    AddFolderRow(*foldersLayout, 1, tr("Tile cache"), EdtFoldersMapCache, ImgFoldersMapCache);
    AddFolderRow(*foldersLayout, 2, tr("Map elevations"), EdtFoldersMapEle, ImgFoldersMapEle);
    layout->addWidget(folders);

    auto *cache = new QGroupBox(tr("Tile cache"), tab);
    auto *cacheLayout = new QGridLayout(cache);
    EdtTileCacheRefreshDays = NumberEdit(cache, 41);
    cacheLayout->addWidget(new TKxLabel(tr("Refresh older than"), cache), 0, 0);
    cacheLayout->addWidget(EdtTileCacheRefreshDays, 0, 1);
    cacheLayout->addWidget(new TKxLabel(tr("days"), cache), 0, 2);
    // The delete age is kept for the caches but not offered for editing.
    LblTileCacheDelete = new TKxLabel(tr("Delete older than"), cache);
    EdtTileCacheDeleteDays = NumberEdit(cache, 41);
    LblTileCacheDeleteDays = new TKxLabel(tr("days"), cache);
    // The delete age controls are still made and placed, so their pointers are set and they keep
    // their place in the grid, but all three are disabled.
    for (QWidget *control : {static_cast<QWidget *>(LblTileCacheDelete), static_cast<QWidget *>(EdtTileCacheDeleteDays),
                             static_cast<QWidget *>(LblTileCacheDeleteDays)})
        control->setEnabled(false);
    cacheLayout->addWidget(LblTileCacheDelete, 1, 0);
    cacheLayout->addWidget(EdtTileCacheDeleteDays, 1, 1);
    cacheLayout->addWidget(LblTileCacheDeleteDays, 1, 2);
    // An empty fourth column takes all spare width, keeping label, edit and unit packed at the
    // left.
    cacheLayout->setColumnStretch(3, 1);
    layout->addWidget(cache);
    layout->addStretch();
    return tab;
}

QWidget *TFrmSettings::CreateVisualTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    auto *display = new QGroupBox(tr("Display"), tab);
    auto *displayLayout = new QVBoxLayout(display);
    ChbDisplayShowCrosshair = new QCheckBox(tr("Show crosshair"), display);
    ChbDisplayKineticMove = new QCheckBox(tr("Kinetic move"), display);
    // Side by side, leaving the tab's height to the choice of positions below.
    auto *switches = new QHBoxLayout;
    switches->addWidget(ChbDisplayShowCrosshair);
    switches->addWidget(ChbDisplayKineticMove);
    switches->addStretch();
    displayLayout->addLayout(switches);
    // What the track statistics count as a pause and as a climb, side by side: the tab
    // has no height to spare.
    auto *statistics = new QHBoxLayout;
    // Each edit is bound through a reference to the member pointer, so after the two calls
    // EdtStatisticsPauseSeconds and EdtStatisticsHysteresisMetres point at the new edits; each
    // label, edit and unit is followed by 12 pixels before the next pair.
    auto addNumber = [display, statistics](const QString &Label, TKxEdit *&Edit, const QString &Unit) {
        Edit = NumberEdit(display, 41);
        statistics->addWidget(new TKxLabel(Label, display));
        statistics->addWidget(Edit);
        statistics->addWidget(new TKxLabel(Unit, display));
        statistics->addSpacing(12);
    };
    addNumber(tr("Pause threshold"), EdtStatisticsPauseSeconds, tr("s"));
    addNumber(tr("Ascent hysteresis"), EdtStatisticsHysteresisMetres, tr("m"));
    statistics->addStretch();
    displayLayout->addLayout(statistics);
    PositionFormat = new TPositionFormatChoice(display);
    displayLayout->addWidget(PositionFormat);
    layout->addWidget(display);

    layout->addWidget(CreateDPCGroup());
    layout->addStretch();
    return tab;
}

QGroupBox *TFrmSettings::CreateDPCGroup()
{
    // Made without a parent; adding it to the Visual tab's layout gives it one.
    auto *group = new QGroupBox(tr("Only Karvela Slovakia options"));
    auto *layout = new QVBoxLayout(group);
    ChbTilesHQ = new QCheckBox(tr("Prefer high quality tiles (png) - slower download"), group);
    layout->addWidget(ChbTilesHQ);

    // The caption is longer than the tab is wide: it wraps in a label beside the box.
    const QString dpcCaption =
        tr("Use DPC - automatically synchronize all new rendered tiles (cache && offline)");
    auto *dpcRow = new QHBoxLayout;
    // The box has no text of its own, so its accessible name carries the caption and the wrapping
    // label is its buddy; box and label are both left unchecked and disabled.
    ChbDPCEnabled = new QCheckBox(group);
    ChbDPCEnabled->setAccessibleName(dpcCaption);
    ChbDPCEnabled->setChecked(false);
    ChbDPCEnabled->setEnabled(false);
    LblDPCEnabled = new TKxLabel(dpcCaption, group);
    LblDPCEnabled->setWordWrap(true);
    LblDPCEnabled->setBuddy(ChbDPCEnabled);
    LblDPCEnabled->setEnabled(false);
    dpcRow->addWidget(ChbDPCEnabled, 0, Qt::AlignTop);
    dpcRow->addWidget(LblDPCEnabled, 1);
    layout->addLayout(dpcRow);

    // Car map and hiking layer start checked and cycle layer unchecked, and the zoom range starts
    // at 8 to 14; these values are set only here.
    auto *car = new QCheckBox(tr("Car map"), group);
    car->setChecked(true);
    auto *hiking = new QCheckBox(tr("Hiking layer"), group);
    hiking->setChecked(true);
    auto *cycle = new QCheckBox(tr("Cycle layer"), group);
    for (QCheckBox *box : {car, hiking, cycle})
        layout->addWidget(box);

    auto *zoomRow = new QHBoxLayout;
    auto *zoomLabel = new TKxLabel(tr("DPC cache only for zoom range"), group);
    auto *zoomFrom = NumberEdit(group, 30);
    zoomFrom->setText(QStringLiteral("8"));
    auto *zoomDash = new TKxLabel(QStringLiteral("-"), group);
    auto *zoomTo = NumberEdit(group, 30);
    zoomTo->setText(QStringLiteral("14"));
    for (QWidget *control : {static_cast<QWidget *>(zoomLabel), static_cast<QWidget *>(zoomFrom),
                             static_cast<QWidget *>(zoomDash), static_cast<QWidget *>(zoomTo)})
        zoomRow->addWidget(control);
    zoomRow->addStretch();
    layout->addLayout(zoomRow);

    auto *changesetRow = new QHBoxLayout;
    auto *changesetLabel = new TKxLabel(tr("Latest changeset no."), group);
    auto *changeset = NumberEdit(group, 80);
    changesetRow->addWidget(changesetLabel);
    changesetRow->addWidget(changeset);
    changesetRow->addStretch();
    layout->addLayout(changesetRow);

    auto *warning = new TKxLabel(tr("!!! Warning !!! Use DPC only with unlimited internet connection !!!"), group);
    layout->addWidget(warning);

    // These local controls are reachable afterwards only through DPCControls; ChbTilesHQ,
    // ChbDPCEnabled and LblDPCEnabled are not among them.
    DPCControls = {car, hiking, cycle, zoomLabel, zoomFrom, zoomDash, zoomTo, changesetLabel, changeset, warning};
    return group;
}

QWidget *TFrmSettings::CreateConnectionTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    auto *proxy = new QGroupBox(tr("Proxy settings"), tab);
    auto *proxyLayout = new QGridLayout(proxy);
    ChbProxyEnable = new QCheckBox(tr("Enable proxy"), proxy);
    proxyLayout->addWidget(ChbProxyEnable, 0, 0, 1, 4);
    EdtProxyHost = NumberEdit(proxy, 100);
    EdtProxyPort = NumberEdit(proxy, 57);
    // Only a hint to input methods such as on-screen keyboards; it does not stop other characters
    // being typed.
    EdtProxyPort->setInputMethodHints(Qt::ImhDigitsOnly);
    proxyLayout->addWidget(new TKxLabel(tr("Host"), proxy), 1, 0);
    proxyLayout->addWidget(EdtProxyHost, 1, 1);
    proxyLayout->addWidget(new TKxLabel(tr("Port"), proxy), 1, 2);
    proxyLayout->addWidget(EdtProxyPort, 1, 3);
    EdtProxyPassword = NumberEdit(proxy, 100);
    EdtProxyPassword->setEchoMode(QLineEdit::Password);
    proxyLayout->addWidget(new TKxLabel(tr("Password"), proxy), 2, 0);
    proxyLayout->addWidget(EdtProxyPassword, 2, 1);
    proxyLayout->setColumnStretch(4, 1);
    layout->addWidget(proxy);

    // Every server is a setting; the list is longer than the tab, so it scrolls.
    auto *servers = new QGroupBox(tr("Servers"), tab);
    auto *serversOuter = new QVBoxLayout(servers);
    auto *scroll = new QScrollArea(servers);
    // With a resizable widget the rows follow the scroll area's width, so the edits widen with it
    // and only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget(scroll);
    auto *serversLayout = new QGridLayout(rows);
    int row = 0;
    // One row per entry of ServerHostSettings, in its order, and EdtHosts gets the setting's name
    // paired with its edit in that same order.
    for (const TServerHostSetting &setting : ServerHostSettings) {
        // Named by what the server is; the setting's own name is there for whoever edits
        // the settings file.
        const QString name = QLatin1String(setting.Name);
        auto *label = new TKxLabel(tr(setting.Label), rows);
        auto *edit = new TKxEdit(rows);
        // The buddy links the label to its edit, and both show the setting's name as a tooltip.
        label->setBuddy(edit);
        for (QWidget *control : {static_cast<QWidget *>(label), static_cast<QWidget *>(edit)})
            control->setToolTip(name);
        serversLayout->addWidget(label, row, 0);
        serversLayout->addWidget(edit, row++, 1);
        EdtHosts.emplace_back(name, edit);
    }
    scroll->setWidget(rows);
    serversOuter->addWidget(scroll);
    // Stretch factor 1 gives the server list all the height the proxy group leaves.
    layout->addWidget(servers, 1);
    return tab;
}
