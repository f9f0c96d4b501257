#include "ServerHosts.h"

QString DefaultServerHost(const QString &Name)
{
    for (const TServerHostSetting &setting : ServerHostSettings)
        if (Name == QLatin1String(setting.Name))
            return QString::fromLatin1(setting.Default);
    return {};
}
