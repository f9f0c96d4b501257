#include "SystemProxy.h"

#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace {
void SplitHostPort(const QString &Entry, QString &Server, int &Port)
{
    const QStringList pieces = Entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    Server = pieces.value(0);
    bool ok = false;
    const int number = pieces.value(1).toInt(&ok);
    Port = ok ? number : 0;
}

#ifdef Q_OS_WIN
bool ReadInternetSettings(TProxyAddress &Proxy)
{
    const QSettings settings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings)"),
                             QSettings::NativeFormat);
    if (settings.status() != QSettings::NoError || settings.allKeys().isEmpty())
        return false;
    if (settings.value(QStringLiteral("ProxyEnable")).toInt() != 1)
        return false;
    SplitProxyText(settings.value(QStringLiteral("ProxyServer")).toString(), Proxy.Server, Proxy.Port);
    return true;
}
#else
bool ReadProxyVariable(TProxyAddress &Proxy)
{
    QString value = qEnvironmentVariable("http_proxy").trimmed();
    if (value.isEmpty())
        value = qEnvironmentVariable("HTTP_PROXY").trimmed();
    if (value.isEmpty())
        return false;
    ParseProxyUrl(value, Proxy);
    return true;
}
#endif
} // namespace

void SplitProxyText(const QString &Text, QString &Server, int &Port)
{
    if (!Text.contains(QLatin1Char(';'))) {
        SplitHostPort(Text, Server, Port);
        return;
    }
    const QStringList entries = Text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (entry.contains(QStringLiteral("http="))) {
            SplitHostPort(entry.mid(entry.indexOf(QLatin1Char('=')) + 1), Server, Port);
            return;
        }
    }
}

void ParseProxyUrl(const QString &Value, TProxyAddress &Proxy)
{
    QString rest = Value.trimmed();
    const qsizetype schemeEnd = rest.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0)
        rest.remove(0, schemeEnd + 3);
    // The last "@" ends the credentials: a password may hold an unencoded "@".
    const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString credentials = rest.left(at);
        rest.remove(0, at + 1);
        const qsizetype colon = credentials.indexOf(QLatin1Char(':'));
        Proxy.User = QUrl::fromPercentEncoding(credentials.left(colon).toUtf8());
        Proxy.Password = colon >= 0 ? QUrl::fromPercentEncoding(credentials.mid(colon + 1).toUtf8()) : QString();
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        rest.truncate(slash);
    SplitProxyText(rest, Proxy.Server, Proxy.Port);
}

bool ReadSystemProxy(TProxyAddress &Proxy)
{
#ifdef Q_OS_WIN
    return ReadInternetSettings(Proxy);
#else
    return ReadProxyVariable(Proxy);
#endif
}

bool GetSystemProxy(QString &Server, int &Port)
{
    TProxyAddress proxy{Server, Port, {}, {}};
    if (!ReadSystemProxy(proxy))
        return false;
    Server = proxy.Server;
    Port = proxy.Port;
    return true;
}
