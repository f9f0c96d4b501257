/*
 * Builds FIT files in memory for tests, one message at a time. Define appends a definition
 * message, Data and Compressed append data messages under a local number defined earlier, and Raw
 * appends any bytes. Every call adds to FData in the order the reader will meet them. File then
 * puts a 14-byte header in front, stating FData's size and carrying a checksum over its first 12
 * bytes, and appends a checksum over everything before it.
 */
#pragma once

#include "KxFormatFIT.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <initializer_list>

// FIT files made field by field for tests: definition and data messages, a header with
// its checksum and the file's checksum.
class FitTestFile {
public:
    struct Field {
        std::uint8_t Number;
        std::uint8_t Size;
        std::uint8_t BaseType;
    };

    void Define(int Local, int Global, std::initializer_list<Field> Fields, bool BigEndian = false,
                std::initializer_list<std::uint8_t> DeveloperSizes = {})
    {
        const bool developer = DeveloperSizes.size() > 0;
        // The first byte marks a definition with 0x40, adds 0x20 when developer fields follow, and
        // carries Local in its low bits. A zero byte and the byte order flag come next, 1 for
        // big-endian, and the global number follows in that order.
        FData.append(char(0x40 | (developer ? 0x20 : 0) | Local)).append('\0').append(char(BigEndian ? 1 : 0));
        FData.append(BigEndian ? char(Global >> 8) : char(Global & 0xFF));
        FData.append(BigEndian ? char(Global & 0xFF) : char(Global >> 8));
        FData.append(char(Fields.size()));
        for (const Field &f : Fields)
            FData.append(char(f.Number)).append(char(f.Size)).append(char(f.BaseType));
        if (developer) {
            FData.append(char(DeveloperSizes.size()));
            for (const std::uint8_t size : DeveloperSizes)
                FData.append('\0').append(char(size)).append('\0');
        }
    }
    void Data(int Local, const QByteArray &Fields) { FData.append(char(Local)).append(Fields); }
    // A data message whose header carries the time as an offset from the last timestamp.
    void Compressed(int Local, int Offset, const QByteArray &Fields)
    {
        // Local goes to bits 5 and 6 and only the low five bits of Offset are kept, so an offset
        // of 33 is written as 1.
        FData.append(char(0x80 | Local << 5 | (Offset & 0x1F))).append(Fields);
    }
    void Raw(const QByteArray &Bytes) { FData.append(Bytes); }

    QByteArray File() const
    {
        QByteArray file;
        file.append(char(14)).append(char(0x20)).append(Le16(2132)).append(Le32(std::uint32_t(FData.size())));
        file.append(".FIT");
        file.append(Le16(FitCrc(file.constData(), 12)));
        file.append(FData);
        // The file checksum covers the header as well as the messages.
        return file.append(Le16(FitCrc(file.constData(), std::size_t(file.size()))));
    }

    static QByteArray Bytes(std::initializer_list<int> Values)
    {
        QByteArray out;
        for (const int v : Values)
            out.append(char(v & 0xFF));
        return out;
    }
    // Only the low byte of each value is kept, so Le16(0x1234) gives 0x34 then 0x12.
    static QByteArray Le16(std::uint16_t V) { return Bytes({V, V >> 8}); }
    static QByteArray Le32(std::uint32_t V) { return Le16(std::uint16_t(V & 0xFFFF)) + Le16(std::uint16_t(V >> 16)); }
    static QByteArray Be32(std::uint32_t V)
    {
        return Bytes({int(V >> 24), int(V >> 16), int(V >> 8), int(V)});
    }
    static std::uint32_t Semicircles(double Degrees)
    {
        // Scales degrees so that 180 maps to 2^31. For example, 90 becomes 1073741824, and -90
        // becomes the bits of int32 -1073741824, which is 3221225472 unsigned.
        return std::uint32_t(std::int32_t(std::lround(Degrees * 2147483648.0 / 180.0)));
    }
    // Seconds since 1989-12-31 of 2013-05-12 10:20:30 UTC.
    static constexpr std::uint32_t At20130512_102030 = 737288430;

private:
    QByteArray FData;
};
