#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the browser: records what the desktop was asked to open. Install it with
// QDesktopServices::setUrlHandler(scheme, &recorder, "Open").
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl &Url) { Opened << Url; }
};
