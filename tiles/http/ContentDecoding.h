#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A compressed body can expand by a factor of about 1000; a few kilobytes from a hostile
// server must not be able to take the machine's memory.
inline constexpr qsizetype DefaultMaxDecodedSize = qsizetype(256) * 1024 * 1024;

// Decodes a response body by its Content-Encoding header, compared in lower case:
// "gzip" is gzip data, "deflate" is zlib data or, as some servers send it, raw deflate
// data. Any other encoding, or none, gives the body back unchanged. Returns no value
// when the body is not valid data of its encoding or would decode to more than MaxSize
// bytes.
std::optional<QByteArray> DecodeContentEncoding(const QByteArray &Body, QByteArrayView Encoding,
                                                qsizetype MaxSize = DefaultMaxDecodedSize);
