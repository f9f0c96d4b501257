/*
 * Builds the path inside the compile-time sample folder, or returns empty when absent.
 */
#include "TestData.h"

#include <QDir>
#include <QFileInfo>

QString TestDataPath(const QString &relative)
{
    const QString path = QDir(QStringLiteral(TORVIX_TESTDATA_DIR)).filePath(relative);
    return QFileInfo::exists(path) ? path : QString();
}
