#include "ContentDecoding.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// zlib's window-bits argument picks the wrapper it expects around the deflate data.
constexpr int GzipWrapper = 16 + MAX_WBITS;
constexpr int ZlibWrapper = MAX_WBITS;
constexpr int RawDeflate = -MAX_WBITS;

// Owns one inflate stream, so every exit path releases zlib's state.
class TInflater {
public:
    explicit TInflater(int windowBits) { FReady = inflateInit2(&FStream, windowBits) == Z_OK; }
    ~TInflater()
    {
        if (FReady)
            inflateEnd(&FStream);
    }
    TInflater(const TInflater &) = delete;
    TInflater &operator=(const TInflater &) = delete;

    std::optional<QByteArray> Run(QByteArrayView input, qsizetype maxSize, bool gzipMembers);

private:
    bool Pump(QByteArray &output, qsizetype maxSize);

    z_stream FStream{};
    bool FReady = false;
};

bool StartsGzipMember(const z_stream &stream)
{
    return stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b;
}

// Inflates to the end of the current stream; false on corrupt or truncated data, or when
// the output would pass maxSize.
bool TInflater::Pump(QByteArray &output, qsizetype maxSize)
{
    constexpr qsizetype Chunk = 64 * 1024;
    for (;;) {
        // Room for one byte beyond the limit tells "exactly maxSize" from "more".
        const qsizetype used = output.size();
        const qsizetype room = std::min(Chunk, maxSize + 1 - used);
        output.resize(used + room);
        FStream.next_out = reinterpret_cast<Bytef *>(output.data() + used);
        FStream.avail_out = static_cast<uInt>(room);
        const int status = inflate(&FStream, Z_NO_FLUSH);
        output.resize(used + room - static_cast<qsizetype>(FStream.avail_out));
        if (output.size() > maxSize)
            return false;
        if (status == Z_STREAM_END)
            return true;
        if (status != Z_OK)
            return false; // Z_BUF_ERROR: the input ended before the stream did
    }
}

std::optional<QByteArray> TInflater::Run(QByteArrayView input, qsizetype maxSize, bool gzipMembers)
{
    if (!FReady || maxSize < 0 || input.size() > std::numeric_limits<uInt>::max())
        return std::nullopt;
    maxSize = std::min(maxSize, std::numeric_limits<qsizetype>::max() - 1);
    FStream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    FStream.avail_in = static_cast<uInt>(input.size());

    QByteArray output;
    output.reserve(std::min(maxSize, std::max<qsizetype>(input.size() * 4, 4096)));
    for (;;) {
        if (!Pump(output, maxSize))
            return std::nullopt;
        // A gzip file may hold several members back to back; each is part of the body.
        if (!gzipMembers || !StartsGzipMember(FStream))
            return output;
        if (inflateReset(&FStream) != Z_OK)
            return std::nullopt;
    }
}

std::optional<QByteArray> Inflate(QByteArrayView input, int windowBits, qsizetype maxSize)
{
    TInflater inflater(windowBits);
    return inflater.Run(input, maxSize, windowBits == GzipWrapper);
}

} // namespace

std::optional<QByteArray> DecodeContentEncoding(const QByteArray &Body, QByteArrayView Encoding,
                                                qsizetype MaxSize)
{
    const QByteArray encoding = Encoding.trimmed().toByteArray().toLower();
    const bool gzip = encoding == "gzip";
    if (!gzip && encoding != "deflate")
        return Body;
    // Nothing to decode: servers send this with empty replies to conditional requests.
    if (Body.isEmpty())
        return Body;
    if (gzip)
        return Inflate(Body, GzipWrapper, MaxSize);
    if (auto zlibData = Inflate(Body, ZlibWrapper, MaxSize))
        return zlibData;
    return Inflate(Body, RawDeflate, MaxSize);
}
