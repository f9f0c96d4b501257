#include "SaveFormats.h"

#include "KxError.h"
#include "MapVectorLayer.h"
#include "UserMessages.h"

#include <QFileDialog>

namespace {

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

TSaveTarget::TSaveTarget(QString File)
    : File(std::move(File)), Format(SaveFormatOfName(this->File).value_or(TVectorSaveFormat::Gpx))
{
}

QString SaveFilter()
{
    return QStringLiteral("GPX tracklog (*.gpx);;") + KmlFilter() + QStringLiteral(";;") + GeoJsonFilter();
}

TVectorSaveFormat SaveFormatFor(const QString &FileName, const QString &ChosenFilter)
{
    if (const std::optional<TVectorSaveFormat> named = SaveFormatOfName(FileName))
        return *named;
    if (ChosenFilter == KmlFilter())
        return TVectorSaveFormat::Kml;
    if (ChosenFilter == GeoJsonFilter())
        return TVectorSaveFormat::GeoJson;
    return TVectorSaveFormat::Gpx;
}

TSaveTarget AskSaveTarget(QWidget *Parent)
{
    QString chosen;
    // No default extension: the name is used exactly as entered.
    const QString file = QFileDialog::getSaveFileName(Parent, QString(), QString(), SaveFilter(), &chosen);
    return file.isEmpty() ? TSaveTarget() : TSaveTarget(file, SaveFormatFor(file, chosen));
}

bool SaveLayerTo(const TMapVectorLayer &Layer, const TSaveTarget &Target)
{
    try {
        Layer.SaveToFile(Target.File, Target.Format);
    } catch (const EKxError &e) {
        ShowUserMessage(TUserMessageKind::Error, e.Message());
        return false;
    }
    return true;
}
