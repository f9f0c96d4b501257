// What a bulk download stores without decoding: whole images only. Each damaged case is
// one a server or a network really produces.
#include "ImageIntegrity.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// Encodes a 64×64 image in the given Qt format. x*4 and y*4 stay within 0–252 and (x*y)&0xFF
// within 0–255, so the pixels vary by position and the encoder has real data to compress. The
// result is empty if saving fails, which the test asserts against.
QByteArray Encoded(const char *Format)
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, Format);
    return bytes;
}

QByteArray Flipped(QByteArray Bytes, qsizetype At)
{
    // XOR with 0x20 flips one bit, so the byte at At always changes while the length stays the
    // same.
    Bytes[At] = char(Bytes[At] ^ 0x20);
    return Bytes;
}
} // namespace

TEST(ImageIntegrity, WholeImagesPassAndDamagedOnesDoNot)
{
    const QByteArray png = Encoded("PNG");
    const QByteArray jpeg = Encoded("JPEG");
    ASSERT_FALSE(png.isEmpty());
    ASSERT_FALSE(jpeg.isEmpty());
    // The cut sizes follow the PNG layout: a PNG starts with an 8-byte signature and ends with a
    // 12-byte end chunk. So first(size-12) drops just that chunk, and first(8) keeps only the
    // signature.
    const struct {
        const char *What;
        QByteArray Bytes;
        bool Whole;
    } cases[] = {
        {"PNG", png, true},
        {"PNG cut short", png.first(png.size() - 20), false},
        {"PNG without its end chunk", png.first(png.size() - 12), false},
        {"PNG with a byte damaged in its image data", Flipped(png, png.size() / 2), false},
        {"PNG signature alone", png.first(8), false},
        {"JPEG", jpeg, true},
        {"JPEG padded after its end", jpeg + QByteArray(3, '\0'), true},
        {"JPEG cut short", jpeg.first(jpeg.size() / 2), false},
        {"error page with a 2xx status", QByteArrayLiteral("<html><body>Service unavailable</body></html>"), false},
        {"empty body", QByteArray(), false},
        {"GIF cut short", QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x00\x00"), false},
        {"WebP header longer than the body", QByteArrayLiteral("RIFF\xff\x00\x00\x00WEBPVP8 \x00\x00\x00\x00"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsWholeImage(c.Bytes), c.Whole) << c.What;
}
