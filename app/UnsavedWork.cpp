#include "UnsavedWork.h"

#include "MapLayers.h"
#include "MapVectorLayer.h"
#include "RecentFolders.h"
#include "panels/SaveFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

TUnsavedWork::TUnsavedWork(QWidget *Parent)
{
    Ask = [Parent](const QStringList &LayerNames) {
        const QString text = LayerNames.size() == 1
                                 ? QCoreApplication::translate("TUnsavedWork", "The layer \"%1\" has changes that are not saved.").arg(LayerNames.front())
                                 : QCoreApplication::translate("TUnsavedWork", "The layers \"%1\" have changes that are not saved.")
                                       .arg(LayerNames.join(QStringLiteral("\", \"")));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Torvix"), text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
        box.setTextFormat(Qt::PlainText); // layer names come from files
        box.setInformativeText(QCoreApplication::translate("TUnsavedWork", "Save them as GPX files?"));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save: return TUnsavedWorkChoice::Save;
        case QMessageBox::Discard: return TUnsavedWorkChoice::Discard;
        default: return TUnsavedWorkChoice::Cancel;
        }
    };
    AskGpxFile = [Parent](const QString &LayerName, const QString &Proposed) {
        QString file = QFileDialog::getSaveFileName(Parent, QCoreApplication::translate("TUnsavedWork", "Save \"%1\"").arg(LayerName), Proposed,
                                                    QCoreApplication::translate("TUnsavedWork", "GPX tracklog (*.gpx)"));
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".gpx");
        return file;
    };
}

bool TUnsavedWork::Confirm(const TMapLayers &Map, const std::vector<TMapVectorLayer *> &Layers)
{
    std::vector<std::uint64_t> unsaved;
    QStringList names;
    for (const TMapVectorLayer *layer : Layers)
        if (layer != nullptr && layer->Modified()) {
            unsaved.push_back(layer->Serial());
            names << layer->Name;
        }
    if (unsaved.empty())
        return true;
    switch (Ask(names)) {
    case TUnsavedWorkChoice::Discard: return true;
    case TUnsavedWorkChoice::Cancel: return false;
    case TUnsavedWorkChoice::Save: break;
    }
    for (const std::uint64_t serial : unsaved) {
        auto *layer = dynamic_cast<TMapVectorLayer *>(Map.FindSerial(serial));
        if (layer == nullptr)
            continue;
        const QString file = AskGpxFile(layer->Name, ProposedGpxFile(*layer));
        layer = dynamic_cast<TMapVectorLayer *>(Map.FindSerial(serial));
        if (layer == nullptr)
            continue;
        if (file.isEmpty() || !SaveWorkAsGpx(*layer, file))
            return false;
    }
    return true;
}

bool SaveWorkAsGpx(TMapVectorLayer &Layer, const QString &File)
{
    return SaveLayerTo(Layer, {File, TVectorSaveFormat::Gpx});
}

QString ProposedGpxFile(const TMapVectorLayer &Layer)
{
    const QFileInfo source(Layer.FileName);
    const bool fromFile = !Layer.FileName.isEmpty();
    QString name = fromFile ? source.completeBaseName() : Layer.Name;
    if (!fromFile && name.endsWith(QStringLiteral(".gpx"), Qt::CaseInsensitive))
        name.chop(4);
    // A name is no path: a slash would point the dialog into another folder.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name += QStringLiteral(".gpx");

    QString folder = fromFile && source.absoluteDir().exists() ? source.absolutePath() : QString();
    if (folder.isEmpty())
        folder = LastFolder(FileKind::Tracklogs);
    if (folder.isEmpty())
        folder = LastFolder(FileKind::MapFiles);
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}
