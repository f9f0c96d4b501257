#include "AtomicSave.h"

#include "KxError.h"

#include <QSaveFile>

void SaveFileAtomically(const QString &FileName, const QByteArray &Content)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Content) != Content.size() || !file.commit())
        throw EKxError(QStringLiteral("Cannot write the file \"%1\": %2").arg(FileName, file.errorString()));
}
