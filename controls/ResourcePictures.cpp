/*
 * Maps a bare name to a PNG in the :/pictures/ resource folder.
 */
#include "ResourcePictures.h"

QPixmap ResourcePicture(const QString &Name)
{
    return QPixmap(QStringLiteral(":/pictures/") + Name + QStringLiteral(".png"));
}
