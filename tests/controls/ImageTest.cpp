#include "KxImage.h"

#include <gtest/gtest.h>

namespace {

// A marker pixmap put in by hand shows whether a later call loaded the resource again.
TEST(KxImage, LoadsOnlyWhenTheNameChanges)
{
    TKxImage image;
    image.SetBitmapFromResource(QStringLiteral("Search"));
    EXPECT_EQ(image.pixmap().size(), QSize(22, 22));

    QPixmap marker(5, 5);
    marker.fill(Qt::red);
    image.setPixmap(marker);
    image.SetBitmapFromResource(QStringLiteral("Search"));
    EXPECT_EQ(image.pixmap().size(), QSize(5, 5)) << "the same name again loads nothing";

    image.SetBitmapFromResource(QString());
    EXPECT_EQ(image.pixmap().size(), QSize(5, 5)) << "an empty name keeps the picture";
    EXPECT_TRUE(image.BitmapFromResource().isEmpty());

    image.SetBitmapFromResource(QStringLiteral("Search"));
    EXPECT_EQ(image.pixmap().size(), QSize(22, 22)) << "a name after the empty one loads again";
}

} // namespace
