#pragma once

#include <QString>

// Warnings of readers that kept what they could of a file that is not whole. A reader
// gives them once it is done, so no message box waits in the middle of a read.

// The file stops before its own structure says it ends (a document with elements still
// open, a binary file cut within a message): what was read before stays in the layer.
// Format names the kind of file ("KML", "FIT").
void WarnFileEndsEarly(const QString &Format);
QString FileEndsEarlyText(const QString &Format);
