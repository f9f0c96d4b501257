#pragma once

#include <QByteArrayView>

// Whether downloaded bytes are a whole, undamaged image, judged from the file's own
// structure and checksums instead of decoding it. A bulk download stores thousands of tiles
// it never shows; decoding each costs several times its transfer, while a check of the
// structure catches what actually arrives broken: error pages with a 2xx status, bodies cut
// short, bytes damaged on the way. PNG, JPEG, GIF and WebP are judged so; other formats
// are decoded.
bool IsWholeImage(QByteArrayView Bytes);
