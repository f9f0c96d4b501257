/*
 * Compresses a byte array with zlib in one deflate call at the best compression level. The wrapper
 * picks the stream format: gzip, zlib or raw deflate. It throws std::runtime_error if zlib cannot
 * set up the stream or does not finish it.
 */
#include "TestCompression.h"

#include <zlib.h>

#include <stdexcept>

QByteArray Compress(const QByteArray &plain, TTestWrapper wrapper)
{
    // zlib reads the window bits as a format switch: adding 16 writes a gzip header, the plain
    // value writes a zlib header, and a negative value writes raw deflate with no header.
    const int windowBits = wrapper == TTestWrapper::Gzip   ? 16 + MAX_WBITS
                           : wrapper == TTestWrapper::Zlib ? MAX_WBITS
                                                           : -MAX_WBITS;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The buffer is sized from deflateBound plus slack, so one Z_FINISH call can write the whole
    // stream; it is then cut down to total_out.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(plain.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    // The stream is freed before the status check, so the throw below does not leave zlib state
    // allocated.
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}
