#pragma once

#include <QByteArray>

// Encoders for the decoding tests, built on zlib like a server's would be.
enum class TTestWrapper { Gzip, Zlib, RawDeflate };

QByteArray Compress(const QByteArray &plain, TTestWrapper wrapper);
