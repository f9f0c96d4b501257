#pragma once

#include <QByteArray>
#include <QString>

// Writes Content as FileName through a temporary file beside it that is renamed over the
// target only once everything is written, so a failed save keeps the previous file whole.
// Raises EKxError when the file cannot be written.
void SaveFileAtomically(const QString &FileName, const QByteArray &Content);
