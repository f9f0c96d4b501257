/*
 * Looks for the compiled translations first at the installed data path relative to the executable,
 * then in the build tree, and answers the installed path when neither exists.
 */
#include "InstallPaths.h"

#include <QCoreApplication>
#include <QDir>

QString TranslationsFolder(const QString &ProgramFolder)
{
    const QDir Program(ProgramFolder);
    const QString Installed =
        QDir::cleanPath(Program.filePath(QStringLiteral(TORVIX_BIN_TO_DATADIR "/torvix/translations")));
    if (QDir(Installed).exists())
        return Installed;
    const QString Built = QDir::cleanPath(Program.filePath(QStringLiteral(TORVIX_BUILD_TRANSLATIONS)));
    return QDir(Built).exists() ? Built : Installed;
}

QString TranslationsFolder()
{
    return TranslationsFolder(QCoreApplication::applicationDirPath());
}
