/*
 * Checks DecodeContentEncoding against bodies compressed by the test helper. Each supported
 * encoding name gives back the plain body, whatever its case or surrounding spaces, and unknown
 * names pass the bytes through untouched. Damaged, truncated or over-cap streams give no value at
 * all. The optional return tells a failure (no value) apart from an empty body (an empty array).
 */
#include "ContentDecoding.h"

#include "TestCompression.h"

#include <gtest/gtest.h>

namespace {

// Two hundred copies of a 28-byte sentence, 5600 bytes of repetitive text.
const QByteArray Plain = QByteArray("Torvix tile body, repeated. ").repeated(200);

struct DecodeCase {
    const char *name;
    QByteArray body;
    const char *encoding;
};

class DecodesByEncoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesByEncoding, GivesThePlainBody)
{
    const DecodeCase &c = GetParam();
    const std::optional<QByteArray> decoded = DecodeContentEncoding(c.body, c.encoding);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Plain);
}

// The RawDeflate case is labelled Deflate just like the zlib one, so both forms must decode under
// that single name. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodesByEncoding,
    ::testing::Values(DecodeCase{"Gzip", Compress(Plain, TTestWrapper::Gzip), "gzip"},
                      DecodeCase{"GzipUpperCase", Compress(Plain, TTestWrapper::Gzip), " GZip "},
                      DecodeCase{"ZlibDeflate", Compress(Plain, TTestWrapper::Zlib), "deflate"},
                      DecodeCase{"RawDeflate", Compress(Plain, TTestWrapper::RawDeflate), "Deflate"},
                      DecodeCase{"NoEncoding", Plain, ""}, DecodeCase{"Identity", Plain, "identity"},
                      // Not ours to decode: passes through as it came.
                      DecodeCase{"Unknown", Plain, "br"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecodeContentEncoding, JoinsConcatenatedGzipMembers)
{
    const QByteArray half = Plain.left(Plain.size() / 2);
    // Two gzip members sit back to back, 2800 bytes each. The decoder must carry on past the first
    // member's trailer to return all 5600 bytes.
    const QByteArray body = Compress(half, TTestWrapper::Gzip) + Compress(Plain.mid(half.size()), TTestWrapper::Gzip);
    EXPECT_EQ(DecodeContentEncoding(body, "gzip"), Plain);
}

TEST(DecodeContentEncoding, UnknownEncodingLeavesEvenCompressedBytesAlone)
{
    const QByteArray gzip = Compress(Plain, TTestWrapper::Gzip);
    EXPECT_EQ(DecodeContentEncoding(gzip, "compress"), gzip);
}

TEST(DecodeContentEncoding, EmptyBodyStaysEmpty)
{
    EXPECT_EQ(DecodeContentEncoding(QByteArray(), "gzip"), QByteArray());
    EXPECT_EQ(DecodeContentEncoding(QByteArray(), "deflate"), QByteArray());
}

TEST(DecodeContentEncoding, FailsOnDataThatIsNotOfItsEncoding)
{
    const QByteArray gzip = Compress(Plain, TTestWrapper::Gzip);
    const QByteArray zlib = Compress(Plain, TTestWrapper::Zlib);
    QByteArray flipped = zlib;
    // Flips several bits of a byte in the middle of the zlib stream, corrupting its data while
    // keeping its length.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    QByteArray badChecksum = gzip;
    // Six bytes from the end falls inside the CRC-32 of gzip's 8-byte trailer, so the data still
    // inflates but fails its checksum.
    badChecksum[badChecksum.size() - 6] = static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 1);

    const struct {
        const char *what;
        QByteArray body;
        const char *encoding;
    } cases[] = {
        {"plain text as deflate", "this is not deflate data at all", "deflate"},
        {"plain text as gzip", Plain, "gzip"},
        {"truncated gzip", gzip.left(gzip.size() / 2), "gzip"},
        {"gzip without its trailer", gzip.chopped(8), "gzip"},
        {"truncated zlib", zlib.left(zlib.size() - 10), "deflate"},
        {"corrupted zlib", flipped, "deflate"},
        {"gzip with a wrong checksum", badChecksum, "gzip"},
        {"a lone gzip magic", QByteArray("\x1f\x8b", 2), "gzip"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(DecodeContentEncoding(c.body, c.encoding).has_value()) << c.what;
}

TEST(DecodeContentEncoding, StopsAtTheOutputCap)
{
    // A few kilobytes that would expand to 16 MiB.
    const QByteArray zeros(16 * 1024 * 1024, '\0');
    const QByteArray bomb = Compress(zeros, TTestWrapper::Gzip);
    ASSERT_LT(bomb.size(), 100 * 1024);
    // With a 1 MiB cap, the 16 MiB expansion is refused rather than built.
    EXPECT_FALSE(DecodeContentEncoding(bomb, "gzip", 1024 * 1024).has_value());
    // One byte over the cap fails: 1001 decoded bytes against a cap of 1000.
    EXPECT_FALSE(DecodeContentEncoding(Compress(zeros.left(1001), TTestWrapper::Zlib), "deflate", 1000).has_value());
    // Exactly at the cap is still a whole body.
    EXPECT_EQ(DecodeContentEncoding(Compress(zeros.left(1000), TTestWrapper::Zlib), "deflate", 1000),
              zeros.left(1000));
}

} // namespace
