#pragma once

#include <QString>

// A proxy as the system names it. User and Password come only from a proxy URL of the
// environment; the Windows Internet settings hold none.
struct TProxyAddress {
    QString Server;
    int Port = 0;
    QString User;
    QString Password;
};

// Splits a proxy text of the Internet settings form: "host:port", or a ";"-separated list
// whose first entry containing "http=" is used. Without such an entry Server and Port keep
// their values. A missing or non-numeric port gives 0.
void SplitProxyText(const QString &Text, QString &Server, int &Port);

// Reads a proxy URL such as "http://user:secret@host:3128/" into Proxy. Server and Port
// keep their values where the text names none (a list without an "http=" entry).
void ParseProxyUrl(const QString &Value, TProxyAddress &Proxy);

// The system proxy: true when one is switched on. Proxy keeps its Server and Port when the
// system names none.
bool ReadSystemProxy(TProxyAddress &Proxy);

// Server and Port stay unchanged when nothing is found.
bool GetSystemProxy(QString &Server, int &Port);
