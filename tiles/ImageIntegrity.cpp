/*
 * Decides whether downloaded bytes form a complete image by matching the leading signature and
 * running a structural check for that format, with a full QImage decode only for bytes no
 * signature matches. PNG is walked chunk by chunk with zlib's CRC-32, JPEG checked for its end
 * marker, GIF for its trailer byte and WebP for the size in its RIFF header.
 */
#include "ImageIntegrity.h"

#include <QImage>

#include <zlib.h>

#include <cstdint>

namespace {
std::uint32_t BigEndian32(const unsigned char *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

std::uint32_t LittleEndian32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool StartsWith(QByteArrayView Bytes, QByteArrayView Prefix)
{
    return Bytes.size() >= Prefix.size() && Bytes.first(Prefix.size()) == Prefix;
}

// Every chunk's CRC holds, the header comes first with a size, image data is present and
// the end chunk closes the file.
bool IsWholePng(QByteArrayView Bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(Bytes.data());
    const qsizetype size = Bytes.size();
    // Offset 8 skips the PNG signature that IsWholeImage already matched.
    qsizetype at = 8;
    bool first = true;
    bool imageData = false;
    // Each chunk needs 12 bytes besides its data: a 4-byte length, a 4-byte type and a 4-byte CRC.
    while (size - at >= 12) {
        const std::uint32_t length = BigEndian32(data + at);
        // The length is compared with what is left after those 12 bytes, so a chunk that runs past
        // the end fails before any of it is read.
        if (length > std::uint32_t(size - at - 12))
            return false;
        const unsigned char *type = data + at + 4;
        // The CRC covers the type and the data but not the length field; crc32(0, nullptr, 0)
        // gives zlib's starting value.
        const uLong crc = crc32(crc32(0, nullptr, 0), type, uInt(length + 4));
        if (crc != BigEndian32(type + 4 + length))
            return false;
        const QByteArrayView name(reinterpret_cast<const char *>(type), 4);
        // IHDR must come first with 13 data bytes, and its first two 4-byte fields (width and
        // height) must not be zero.
        if (first && (name != "IHDR" || length != 13 || BigEndian32(type + 4) == 0 || BigEndian32(type + 8) == 0))
            return false;
        first = false;
        if (name == "IDAT")
            imageData = true;
        at += 12 + qsizetype(length);
        // Bytes after IEND are never looked at; running out of bytes without IEND returns false,
        // which catches a body cut short.
        if (name == "IEND")
            return imageData;
    }
    return false;
}

// A JPEG opens with its start marker and closes with its end marker; a body cut short
// lacks the end. Some servers pad the file after the end marker.
bool IsWholeJpeg(QByteArrayView Bytes)
{
    qsizetype end = Bytes.size();
    // Strips trailing NUL, CR and LF padding; for bytes ending FF D9 0A the end moves back one so
    // the marker is found.
    while (end > 4 && (Bytes[end - 1] == '\0' || Bytes[end - 1] == '\n' || Bytes[end - 1] == '\r'))
        --end;
    return end >= 4 && static_cast<unsigned char>(Bytes[end - 2]) == 0xFF &&
           static_cast<unsigned char>(Bytes[end - 1]) == 0xD9;
}

bool IsWholeWebp(QByteArrayView Bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(Bytes.data());
    // The RIFF size at offset 4 counts the bytes after the first 8, so size + 8 must fit within
    // what arrived, and the size must be at least 12.
    return Bytes.size() >= 20 && Bytes.sliced(8, 4) == "WEBP" &&
           qsizetype(LittleEndian32(data + 4)) + 8 <= Bytes.size() && LittleEndian32(data + 4) >= 12;
}
} // namespace

bool IsWholeImage(QByteArrayView Bytes)
{
    if (StartsWith(Bytes, "\x89PNG\r\n\x1a\n"))
        return IsWholePng(Bytes);
    if (StartsWith(Bytes, "\xFF\xD8\xFF"))
        return IsWholeJpeg(Bytes);
    if (StartsWith(Bytes, "GIF87a") || StartsWith(Bytes, "GIF89a"))
        return Bytes.size() > 13 && Bytes.back() == ';';
    if (StartsWith(Bytes, "RIFF"))
        return IsWholeWebp(Bytes);
    // Any other format is judged by a full decode.
    QImage image;
    return image.loadFromData(Bytes);
}
