#include "ReadWarnings.h"

#include "UserMessages.h"

QString FileEndsEarlyText(const QString &Format)
{
    return QStringLiteral("The %1 file ends early: it may be incomplete.").arg(Format);
}

void WarnFileEndsEarly(TVectorSink &Layer, const QString &Format)
{
    WarnAboutFile(Layer, FileEndsEarlyText(Format));
}

void WarnAboutFile(TVectorSink &, const QString &Text)
{
    ShowUserMessage(TUserMessageKind::Warning, Text);
}
