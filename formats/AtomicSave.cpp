#include "AtomicSave.h"

#include "KxError.h"

#include <QCoreApplication>
#include <QSaveFile>

void SaveFileAtomically(const QString &FileName, const QByteArray &Content)
{
    QSaveFile file(FileName);
    // Unbuffered: Qt's commit does not report a buffered write that fails at the flush
    // (a full disk), and would rename the cut file over the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(Content) != Content.size() || !file.commit())
        throw EKxError(QCoreApplication::translate("FileReaders", "Cannot write the file \"%1\": %2").arg(FileName, file.errorString()));
}
