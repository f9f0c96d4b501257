#pragma once

#include <QPixmap>

// A picture of the program's resources by name ("NavZoomIn", "Marker", ...); null when unknown.
QPixmap ResourcePicture(const QString &Name);
