/*
 * Centres its picture, loads it from the resources by name, and turns a left release inside it
 * into clicked.
 */
#include "KxImage.h"

#include "ResourcePictures.h"

#include <QMouseEvent>

TKxImage::TKxImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TKxImage::SetBitmapFromResource(const QString &Name)
{
    // The same name again skips reloading the file.
    if (Name == FBitmapFromResource)
        return;
    FBitmapFromResource = Name;
    if (!Name.isEmpty())
        setPixmap(ResourcePicture(Name));
}

void TKxImage::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
