/*
 * Builds the modal about box: the product title, the release line, a read-only credits text, a
 * link that asks the settings hook for an update check, and a Close button.
 */
#include "FrmAbout.h"

#include "KxClickableLabel.h"
#include "SettingsHook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// QT_TRANSLATE_NOOP only marks the text for translation in the "TFrmAbout" context; tr(Credits) in
// the constructor looks up the translation.
const char *const Credits = QT_TRANSLATE_NOOP(
    "TFrmAbout",
    "Map data \u00A9 OpenStreetMap contributors, available under the Open Database License (ODbL) "
    "at openstreetmap.org. Map tiles: the OpenStreetMap tile service (CC BY-SA) and the Karvela map project (under the project's terms of use).\n\n"
    "Place search: Nominatim on OpenStreetMap data (ODbL) and the Karvela project's search.\n\n"
    "Routing: YOURS (gosmore) on OpenStreetMap data (ODbL) and the Karvela project's routing.\n\n"
    "Elevation: the elevation grid of Slovakia from the Karvela map project, under the project's terms of use.");
}

TFrmAbout::TFrmAbout(TSettingsHook &Settings, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("About"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    LblProduct = new QLabel(QStringLiteral("Torvix"), this);
    QFont title = LblProduct->font();
    title.setBold(true);
    title.setPixelSize(24);
    LblProduct->setFont(title);
    layout->addWidget(LblProduct);

    LblRelease = new QLabel(tr("Release %1").arg(ReleaseText(QStringLiteral(TORVIX_VERSION))), this);
    layout->addWidget(LblRelease);

    MemCredits = new QPlainTextEdit(tr(Credits), this);
    MemCredits->setReadOnly(true);
    MemCredits->setMinimumSize(400, 200);
    layout->addWidget(MemCredits);

    auto *bottom = new QHBoxLayout;
    LblCheckForUpdate = new TKxClickableLabel(tr("Check for update"), this);
    LblCheckForUpdate->AutoOpen = false; // a command, not an address
    // The lambda holds Settings by reference, so the hook must outlive the dialog.
    connect(LblCheckForUpdate, &TKxClickableLabel::OpenURL, this, [&Settings] { Settings.CheckForUpdate(true); });
    bottom->addWidget(LblCheckForUpdate);
    bottom->addStretch();
    BtnClose = new QPushButton(tr("Close"), this);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(BtnClose);
    layout->addLayout(bottom);
}

QString TFrmAbout::ReleaseText(const QString &Version)
{
    QStringList numbers;
    // Parts are read until the first one that is not a number: "2.3.beta" gives 2 and 3, and any
    // later parts are ignored.
    for (const QString &part : Version.split(QLatin1Char('.'))) {
        bool ok = false;
        const uint number = part.trimmed().toUInt(&ok);
        if (!ok)
            break;
        numbers << QString::number(number);
    }
    // No number at all, as for an empty or "dev" version, gives "0" alone, not four zeros.
    if (numbers.isEmpty())
        return QStringLiteral("0");
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.mid(0, 4).join(QLatin1Char('.'));
}
