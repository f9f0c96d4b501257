#include "TileServerNotice.h"

#include "ServiceRequest.h"

#include <QCoreApplication>

TTileServerNotice::TTileServerNotice(std::function<void(const QString &Text)> Show, std::function<void()> Hide)
    : FShow(std::move(Show)), FHide(std::move(Hide))
{
}

void TTileServerNotice::Contact(const QString &Url, bool Answered)
{
    const QString host = ServiceHostName(Url);
    if (Answered) {
        if (host == FHost) {
            FHost.clear();
            FHide();
        }
        return;
    }
    if (!FHost.isEmpty())
        return; // said once already
    FHost = host;
    FShow(Text(host));
}

QString TTileServerNotice::Text(const QString &Host)
{
    return QCoreApplication::translate("TTileServerNotice", "The tile server cannot be reached (%1). Cached tiles are shown.").arg(Host);
}
