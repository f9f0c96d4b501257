#pragma once

#include <QString>

class TVectorSink;

// Warnings of readers that kept what they could of a file that is not whole, all through
// here so they reach the user one way. A reader gives them once it is done, so no message
// box waits in the middle of a read. Layer is the sink the reader filled; the notes reach the
// user through the loader, a line naming the file.

// The file stops before its own structure says it ends (a document with elements still
// open, a binary file cut within a message): what was read before stays in the layer.
// Format names the kind of file ("KML", "FIT").
void WarnFileEndsEarly(TVectorSink &Layer, const QString &Format);
QString FileEndsEarlyText(const QString &Format);
// Any other sentence a reader has for the user about the file.
void WarnAboutFile(TVectorSink &Layer, const QString &Text);
