#include "UnsavedWork.h"

#include "KxError.h"
#include "MapVectorLayer.h"
#include "UserMessages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

TUnsavedWork::TUnsavedWork(QWidget *Parent)
{
    Ask = [Parent](const QStringList &LayerNames) {
        const QString text = LayerNames.size() == 1
                                 ? QStringLiteral("The layer \"%1\" has changes that are not saved.").arg(LayerNames.front())
                                 : QStringLiteral("The layers \"%1\" have changes that are not saved.")
                                       .arg(LayerNames.join(QStringLiteral("\", \"")));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Torvix"), text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
        box.setTextFormat(Qt::PlainText); // layer names come from files
        box.setInformativeText(QStringLiteral("Save them as GPX files?"));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save: return TUnsavedWorkChoice::Save;
        case QMessageBox::Discard: return TUnsavedWorkChoice::Discard;
        default: return TUnsavedWorkChoice::Cancel;
        }
    };
    AskGpxFile = [Parent](const QString &LayerName) {
        QString file = QFileDialog::getSaveFileName(Parent, QStringLiteral("Save \"%1\"").arg(LayerName),
                                                    LayerName + QStringLiteral(".gpx"),
                                                    QStringLiteral("GPX tracklog (*.gpx)"));
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".gpx");
        return file;
    };
}

bool TUnsavedWork::Confirm(const std::vector<TMapVectorLayer *> &Layers)
{
    std::vector<TMapVectorLayer *> unsaved;
    QStringList names;
    for (TMapVectorLayer *layer : Layers)
        if (layer != nullptr && layer->Modified()) {
            unsaved.push_back(layer);
            names << layer->Name;
        }
    if (unsaved.empty())
        return true;
    switch (Ask(names)) {
    case TUnsavedWorkChoice::Discard: return true;
    case TUnsavedWorkChoice::Cancel: return false;
    case TUnsavedWorkChoice::Save: break;
    }
    for (TMapVectorLayer *layer : unsaved) {
        const QString file = AskGpxFile(layer->Name);
        if (file.isEmpty() || !SaveWorkAsGpx(*layer, file))
            return false;
    }
    return true;
}

bool SaveWorkAsGpx(const TMapVectorLayer &Layer, const QString &File)
{
    try {
        Layer.SaveToFile(File);
    } catch (const EKxError &e) {
        ShowUserMessage(TUserMessageKind::Error, e.Message());
        return false;
    }
    return true;
}
