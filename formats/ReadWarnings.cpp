#include "ReadWarnings.h"

#include "UserMessages.h"

QString FileEndsEarlyText(const QString &Format)
{
    return QStringLiteral("The %1 file ends early: it may be incomplete.").arg(Format);
}

void WarnFileEndsEarly(const QString &Format)
{
    ShowUserMessage(TUserMessageKind::Warning, FileEndsEarlyText(Format));
}
