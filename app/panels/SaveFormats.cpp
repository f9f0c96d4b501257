/*
 * Builds the save dialog's filter list, picks a vector format from a file name or the chosen
 * filter, and writes a layer in that format. AskSaveTarget runs the dialog and returns a
 * TSaveTarget whose empty File marks a cancel. SaveLayerTo writes that target and, only when the
 * write succeeds, ties the layer to the file and remembers its folder.
 */
#include "SaveFormats.h"

#include "KxError.h"
#include "MapVectorLayer.h"
#include "RecentFolders.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace {

// The same text builds the dialog's list and is compared in SaveFormatFor. Unlike the GPX entry it
// is not translated, so the selected filter equals it exactly.
const QString &KmlFilter()
{
    static const QString filter = QStringLiteral("KML (*.kml)");
    return filter;
}

const QString &GeoJsonFilter()
{
    static const QString filter = QStringLiteral("GeoJSON (*.geojson *.json)");
    return filter;
}

} // namespace

// Uses this->File because the parameter hides the member. File is declared before Format, so it is
// already set when Format reads it.
TSaveTarget::TSaveTarget(QString File)
    : File(std::move(File)), Format(SaveFormatOfName(this->File).value_or(TVectorSaveFormat::Gpx))
{
}

QString SaveFilter()
{
    return QCoreApplication::translate("SaveFormats", "GPX tracklog (*.gpx);;") + KmlFilter() + QStringLiteral(";;") + GeoJsonFilter();
}

TVectorSaveFormat SaveFormatFor(const QString &FileName, const QString &ChosenFilter)
{
    // The extension wins over the filter: "a.kml" saved under the GPX filter gives KML.
    if (const std::optional<TVectorSaveFormat> named = SaveFormatOfName(FileName))
        return *named;
    if (ChosenFilter == KmlFilter())
        return TVectorSaveFormat::Kml;
    if (ChosenFilter == GeoJsonFilter())
        return TVectorSaveFormat::GeoJson;
    // Either the GPX filter or a filter text matching neither string.
    return TVectorSaveFormat::Gpx;
}

TSaveTarget AskSaveTarget(QWidget *Parent, const QString &Folder)
{
    QFileDialog dialog(Parent, QString(), Folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(SaveFilter().split(QStringLiteral(";;")));
    // A GPX name is used exactly as entered; a KML or GeoJSON name without an extension
    // gets the format's, or the file would open again as GPX. The dialog adds it before
    // it asks whether to replace a file.
    auto suffixFor = [&dialog](const QString &Filter) {
        // With an empty name, only the filter decides.
        const TVectorSaveFormat format = SaveFormatFor(QString(), Filter);
        dialog.setDefaultSuffix(format == TVectorSaveFormat::Gpx ? QString() : SaveFormatExtension(format));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, suffixFor);
    // filterSelected fires only on a change, so the suffix for the filter shown at first is set
    // here.
    suffixFor(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().constFirst();
    return {file, SaveFormatFor(file, dialog.selectedNameFilter())};
}

bool SaveLayerTo(TMapVectorLayer &Layer, const TSaveTarget &Target)
{
    // On EKxError the user sees the message, and the layer's FileName and the remembered folder
    // stay as they were.
    try {
        Layer.SaveToFile(Target.File, Target.Format);
    } catch (const EKxError &e) {
        ShowUserMessage(TUserMessageKind::Error, e.Message());
        return false;
    }
    Layer.FileName = Target.File;
    RememberFolder(FileKind::Tracklogs, Target.File);
    return true;
}
