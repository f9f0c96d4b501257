#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text of a response body: by its byte-order mark when it has one (UTF-8, UTF-16 LE or
// BE), otherwise UTF-8. Invalid sequences become replacement characters.
QString DecodeTextBody(const QByteArray &Body);

// Lines as a text file holds them: CR LF, LF and CR all end a line, and a break at the
// very end starts no further, empty line.
QStringList SplitTextLines(const QString &Text);
