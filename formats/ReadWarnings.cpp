#include "ReadWarnings.h"

#include <QCoreApplication>

#include "VectorSink.h"

QString FileEndsEarlyText(const QString &Format)
{
    return QCoreApplication::translate("FileReaders", "The %1 file ends early: it may be incomplete.").arg(Format);
}

// The loader says it in the file's own name ("<file> ends early: it may be incomplete"),
// together with the other files' news.
void WarnFileEndsEarly(TVectorSink &Layer, const QString &)
{
    Layer.NoteEndsEarly();
}

void WarnAboutFile(TVectorSink &Layer, const QString &Text)
{
    Layer.NoteWarning(Text);
}
