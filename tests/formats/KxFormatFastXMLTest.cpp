/*
 * Tests TKxFormatFastXML, a scanner that walks a byte array from tag to tag. SetStream hands it
 * the document, and each GetTag moves to the next tag and gives its upper-cased name. Attribute
 * and value lookups then refer to that current tag until the next GetTag. A tag's attributes are
 * held as two strings, the values each after '@' and the names with positions into those values.
 * Static helpers read numbers with a dot as the decimal sign, decode XML entities and find a
 * document's root element. Hand-written and random markup is also checked against the
 * byte-at-a-time scanner through CompareScanners.
 */
#include "KxFormatFastXML.h"
#include "ScannerComparison.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Every tag name of a document, in order.
std::vector<std::string> TagNames(const QByteArray &xml)
{
    // Collection stops at the first GetTag that returns false, so a tag that never closes, as in
    // "<a", adds no name.
    TKxFormatFastXML scanner;
    scanner.SetStream(xml);
    std::vector<std::string> names;
    std::string_view tag;
    while (scanner.GetTag(tag))
        names.emplace_back(tag);
    return names;
}

struct TFirstTag {
    TKxFormatFastXML scanner;
    std::string_view tag;
    bool found = false;
    // found is false when the document holds no complete tag.
    explicit TFirstTag(const QByteArray &xml)
    {
        scanner.SetStream(xml);
        found = scanner.GetTag(tag);
    }
};

// The bits std::from_chars gives for a trimmed number, or those of Default.
std::uint64_t FromCharsBits(std::string_view Text, double Default)
{
    double value = 0;
    // The number must fill the whole text and be finite, or Default stands; so "12 3", "0x10" and
    // "inf" all give Default. Comparing bits means -0.0 and 0.0 differ, and so does any rounding
    // difference in the last digit.
    const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    const bool ok = !Text.empty() && ec == std::errc() && end == Text.data() + Text.size() && std::isfinite(value);
    return std::bit_cast<std::uint64_t>(ok ? value : Default);
}

} // namespace

TEST(KxFormatFastXML, SelfClosingTagHasAttributesAndEmptyValue)
{
    TFirstTag t("<wpt lat='48.1' lon='17.2'/>text<b>");
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.tag, "WPT");
    EXPECT_DOUBLE_EQ(t.scanner.GetAttrAsFloat("lat", 0), 48.1);
    EXPECT_DOUBLE_EQ(t.scanner.GetAttrAsFloat("lon", 0), 17.2);
    // The text after the self-closing tag is not its value.
    EXPECT_EQ(t.scanner.GetValue(), "");
}

TEST(KxFormatFastXML, AttributeIndexLayout)
{
    TFirstTag t("<trkpt lat='48.1' lon='17.25'>");
    EXPECT_EQ(t.scanner.PropertyValues(), "@48.1@17.25");
    // Each name entry holds the upper-cased name, then the value's start in PropertyValues counted
    // from 1, then its length, each as four hexadecimal digits. For example, "48.1" starts at
    // character 2 with length 4, and "17.25" starts at character 7 with length 5.
    EXPECT_EQ(t.scanner.PropertyNames(), "@LAT,0002,0004@LON,0007,0005");
}

TEST(KxFormatFastXML, NamesIgnoreCaseAndBothQuotesWork)
{
    // Name lookups ignore case on both sides, and double quotes may hold an apostrophe.
    TFirstTag t("<Trkpt LAT='1' Lon=\"2\" name=\"it's\">");
    EXPECT_EQ(t.tag, "TRKPT");
    EXPECT_EQ(t.scanner.GetAttr("lat"), "1");
    EXPECT_EQ(t.scanner.GetAttr("LON"), "2");
    EXPECT_EQ(t.scanner.GetAttr("Name"), "it's");
    EXPECT_TRUE(t.scanner.HasAttribute("lon"));
    EXPECT_FALSE(t.scanner.HasAttribute("ele"));
    // A missing attribute gives the same empty text as x='', so only HasAttribute tells the two
    // apart.
    EXPECT_EQ(t.scanner.GetAttr("ele"), "");
    // A name that is only a prefix of another must not match it.
    EXPECT_FALSE(t.scanner.HasAttribute("la"));
}

TEST(KxFormatFastXML, ValueKeepsEntitiesAndNextTagIsTheClosingOne)
{
    TKxFormatFastXML scanner;
    scanner.SetStream("<name>A &amp; B</name><ele>12.5</ele><x/>");
    std::string_view tag;
    ASSERT_TRUE(scanner.GetTag(tag));
    EXPECT_EQ(tag, "NAME");
    // Entities come back undecoded; decoding them is DecodeText's separate step.
    EXPECT_EQ(scanner.GetValue(), "A &amp; B");
    EXPECT_EQ(scanner.GetValue(), "A &amp; B") << "a second call returns the same text";
    ASSERT_TRUE(scanner.GetTag(tag));
    // After GetValue, the following GetTag stops at the closing tag with an empty name rather than
    // "/NAME".
    EXPECT_EQ(tag, "") << "the rest of </name>";
    ASSERT_TRUE(scanner.GetTag(tag));
    EXPECT_EQ(tag, "ELE");
    EXPECT_DOUBLE_EQ(scanner.GetValueAsFloat(0), 12.5);
    // Passes over "</ele>", whose value was read only as a number.
    ASSERT_TRUE(scanner.GetTag(tag));
    ASSERT_TRUE(scanner.GetTag(tag));
    EXPECT_EQ(tag, "X");
    EXPECT_FALSE(scanner.GetTag(tag));
}

TEST(KxFormatFastXML, OddMarkupGivesOddTagsNeverErrors)
{
    struct Case {
        const char *xml;
        std::vector<std::string> tags;
    };
    // A space ends a tag name but a tab does not, and a leading '/' stays part of the name. A '<'
    // without a later '>' gives no tag at all, while "<>" gives one tag with an empty name.
    const Case cases[] = {
        {"<a>\n<b/>  </a>", {"A", "B", "/A"}},
        {"<?xml version='1.0'?><!-- c --><gpx>", {"?XML", "!--", "GPX"}},
        // A tab does not end the tag name.
        {"<wpt\tlat='1'>", {"WPT\tLAT='1'"}},
        {"<a t='x>y'><b>", {"A", "B"}},
        {"<a", {}},
        {"<a x='1", {}},
        {"", {}},
        {"no tags at all >", {}},
        {"<>", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TagNames(c.xml), c.tags) << c.xml;
}

TEST(KxFormatFastXML, MalformedAttributesAreNotFound)
{
    struct Case {
        const char *xml;
        const char *name;
        bool found;
        const char *value;
    };
    // The first case shows that a '>' inside quotes still ends the tag, which leaves t
    // unterminated and so not found.
    const Case cases[] = {
        {"<a t='x>y'>", "t", false, ""},
        {"<a lat=48>", "lat", false, ""},
        // Without quotes the name takes the next quoted text of the tag.
        {"<a lat=48 lon='17'>", "lat", true, "17"},
        {"<a x='1' = '2'>", "x", true, "1"},
        {"<a x=''>", "x", true, ""},
        {"<a twentycharacternam='v'>", "twentycharacternam", true, "v"},
        {"<a averyveryverylongattributename='v'>", "averyveryverylongattributename", true, "v"},
    };
    for (const Case &c : cases) {
        TFirstTag t(c.xml);
        EXPECT_EQ(t.scanner.HasAttribute(c.name), c.found) << c.xml;
        EXPECT_EQ(t.scanner.GetAttr(c.name), c.value) << c.xml;
    }
}

TEST(KxFormatFastXML, LongValuesKeepTheirPositions)
{
    // Positions beyond four hexadecimal digits must still find the right slice.
    const QByteArray big(70000, 'x');
    // 70000 is more than 0xFFFF = 65535, the largest position four hexadecimal digits can hold.
    TFirstTag t("<a first='" + big + "' second='tail'>");
    EXPECT_EQ(t.scanner.GetAttr("first").size(), 70000u);
    EXPECT_EQ(t.scanner.GetAttr("second"), "tail");
}

TEST(KxFormatFastXML, NumbersUseDotWhateverTheText)
{
    struct Case {
        const char *text;
        double expected;
    };
    // Blanks around the number are trimmed and a leading '+' is accepted. Comma decimals, trailing
    // letters, nan, inf and overflow to infinity all give the default.
    const Case cases[] = {
        {"48.5", 48.5}, {" -17.25 ", -17.25}, {"+3", 3}, {"1e3", 1000}, {"", -1}, {"abc", -1},
        {"12abc", -1},  {"48,5", -1},        {"nan", -1}, {"inf", -1}, {"1e999", -1},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TKxFormatFastXML::TextToFloat(c.text, -1), c.expected) << c.text;

    TFirstTag t("<node id='-9000000000' bad='1.5' empty=''>");
    // -9000000000 needs more than 32 bits. "1.5", an empty value and a missing attribute all fall
    // back to 7.
    EXPECT_EQ(t.scanner.GetAttrAsInt64("id", 0), -9000000000LL);
    EXPECT_EQ(t.scanner.GetAttrAsInt64("bad", 7), 7);
    EXPECT_EQ(t.scanner.GetAttrAsInt64("empty", 7), 7);
    EXPECT_EQ(t.scanner.GetAttrAsInt64("missing", 7), 7);
}

TEST(KxFormatFastXML, ValueRunsToTheEndOfAnUnfinishedDocument)
{
    TKxFormatFastXML scanner;
    scanner.SetStream("<name> tail text ");
    std::string_view tag;
    ASSERT_TRUE(scanner.GetTag(tag));
    // Without a closing tag the value runs to the end of the document, blanks kept.
    EXPECT_EQ(scanner.GetValue(), " tail text ");
    EXPECT_FALSE(scanner.GetTag(tag));
}

TEST(KxFormatFastXML, DecodeTextResolvesEntitiesAndKeepsTheRest)
{
    struct Case {
        const char *raw;
        QString expected;
    };
    // Named, decimal and hexadecimal references (with either case of x) are decoded once, and
    // "&#x1F600;" lies beyond 16 bits, so it becomes a surrogate pair in the QString. Anything
    // else after '&' is kept as written: an unknown name, an empty or zero number, a surrogate
    // code, a number too large, or a reference with no ';'.
    const Case cases[] = {
        {"Caf\xC3\xA9 &amp; Bar &lt;1&gt;", QStringLiteral(u"Café & Bar <1>")},
        {"&quot;q&quot; &apos;a&apos;", QStringLiteral("\"q\" 'a'")},
        {"&#233;&#xE9;&#XE9;&#x1F600;", QStringLiteral(u"ééé\U0001F600")},
        {"&amp;amp;", QStringLiteral("&amp;")},
        {"a & b &unknown; &#; &#x; &#0; &#xD800; &#99999999999; &amp", QStringLiteral("a & b &unknown; &#; &#x; &#0; &#xD800; &#99999999999; &amp")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TKxFormatFastXML::DecodeText(c.raw), c.expected) << c.raw;
    // With true, the lone byte 0xE9, which is not valid UTF-8, still comes out as é.
    EXPECT_EQ(TKxFormatFastXML::DecodeText("Caf\xE9", true), QStringLiteral(u"Café"));
}

TEST(KxFormatFastXML, GivesWhatTheByteAtATimeScannerGives)
{
    const char *documents[] = {
        "<wpt lat='48.1' lon='17.2'/>text<b>",
        "<name>A &amp; B</name><ele>12.5</ele><x/>",
        "<a x y='1' =\"2\" 'q'=3 b='x>y'><c/ ><d/><e />",
        "<a lat=48 lon='17'><b lat='1' lat='2'>",
        "<a q@lat,0002,0003='9' lat='1'>",
        "<a x,y='1' b@='2'>",
        "<a ,='1' @='2' n,0002='3'>",
        "<a lat='1' lon=",
        "<a lat='1' lon='2",
        "<a lat='1' lon=>",
        "<a lat='1' lon='2'/><",
        "<a/",
        "</>",
        "<//>",
        "<\n/>",
        "<a\r\nb='1'\n/>\n<c\tx='1'>",
        "<a b='1'c='2'd=\"3\">",
        "< a='1'>",
        "<<a>>",
        "text < a > more <b/>tail",
        "<a></a><b></b><c>v<d>w</d>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><!-- <x> --><gpx>",
    };
    // Each document runs with five fixed 64-bit patterns, and CompareScanners must give an empty
    // text for every one. The documents include unterminated tags, repeated attributes, CR, LF and
    // tabs, and '@' and ',' inside names, the same characters PropertyNames uses as separators.
    for (const char *document : documents)
        for (std::uint64_t pattern : {0ULL, ~0ULL, 0x5555555555555555ULL, 0x3333333333333333ULL, 0x0F0F0F0F0F0F0F0FULL})
            EXPECT_EQ(CompareScanners(document, pattern), "") << document << " pattern " << pattern;
}

TEST(KxFormatFastXML, GivesWhatTheByteAtATimeScannerGivesOnRandomMarkup)
{
    // The pieces mix markup characters, '@' and ',', the characters right next to the letter
    // ranges ('`', '{', '@', '['), and bytes above 0x7F.
    static constexpr const char *Pieces[] = {"<", ">", "/", "=", "'", "\"", " ", "\n", "\r", "\t", "a", "lat",
                                             "LON", "id", "@", ",", "x", "1.5", "/>", "</", "<a ", "='1'",
                                             "`az{", "@AZ[", "\xC3\xA9", "\xE1\xFA", "trkpt", "LongTagNameOfSeveralWords"};
    // The fixed seed keeps the 3000 documents the same on every run. Each has 0 to 39 pieces and
    // its own random pattern, and the ASSERT stops at the first mismatch and prints it.
    std::mt19937_64 random(20240611);
    for (int document = 0; document < 3000; ++document) {
        QByteArray xml;
        const int pieces = static_cast<int>(random() % 40);
        for (int i = 0; i < pieces; ++i)
            xml.append(Pieces[random() % std::size(Pieces)]);
        ASSERT_EQ(CompareScanners(xml, random()), "") << xml.toStdString();
    }
}

TEST(KxFormatFastXML, TagStaysReadableWhenTheDocumentIsReplaced)
{
    TKxFormatFastXML scanner;
    // The QByteArray is a temporary, so the scanner must hold the data itself for the tag to stay
    // readable.
    scanner.SetStream(QByteArray("<a lat='1.5'>text<b>"));
    std::string_view tag;
    ASSERT_TRUE(scanner.GetTag(tag));
    EXPECT_EQ(scanner.GetValue(), "text");
    // Replacing the document does not move the current tag. Its attributes and value still come
    // from "<a lat='1.5'>" until the next GetTag, which then scans the new document.
    scanner.SetStream(QByteArray("<c lat='9'>"));
    EXPECT_EQ(scanner.GetAttr("lat"), "1.5");
    EXPECT_EQ(scanner.GetValue(), "text");
    ASSERT_TRUE(scanner.GetTag(tag));
    EXPECT_EQ(tag, "C");
    EXPECT_EQ(scanner.GetAttr("lat"), "9");
}

TEST(KxFormatFastXML, NumbersReadToTheSameBitsAsFromChars)
{
    // Covers signs and bare dots, repeated signs or dots, exponents, and decimals that round
    // awkwardly. It also covers 2^53 + 1, which a double cannot hold, the largest finite and
    // smallest subnormal doubles, and text that from_chars rejects.
    const char *texts[] = {
        "0", "-0", "0.0", "-0.0", "5.", "-5.", ".5", "-.5", ".", "-", "--5", "-+5", "1.2.3", "1e5", "1E-5",
        "48.1234567", "-17.9999999", "0.1", "0.3", "2.675", "9007199254740993", "123456789012345",
        "1234567890123456", "0.000000000000001", "0.0000000000000001", "999999999999999.",
        "99999999999999.9", "1.7976931348623157e308", "4.9e-324", "0x10", "1_0", "12 3", "inf", "nan",
        "00000000000000048.5", "48.500000000000000", "-90.0000000", "179.9999999", "1.000000000000001",
    };
    for (const char *text : texts)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(TKxFormatFastXML::TextToFloat(text, -1)), FromCharsBits(text, -1)) << text;

    // The fixed seed gives 200000 repeatable numbers of 1 to 18 digits, about a quarter of them
    // negative.
    std::mt19937_64 random(42);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 18);
        // Both -1 and digits place no dot, because the loop never reaches d == digits. With 3
        // digits, dot 0 gives a leading ".", and dot 1 gives one digit, then the dot, then two
        // digits.
        const int dot = static_cast<int>(random() % (digits + 2)) - 1; // -1: no dot
        for (int d = 0; d < digits; ++d) {
            if (d == dot)
                text.push_back('.');
            text.push_back(static_cast<char>('0' + random() % 10));
        }
        ASSERT_EQ(std::bit_cast<std::uint64_t>(TKxFormatFastXML::TextToFloat(text, -1)), FromCharsBits(text, -1)) << text;
    }
}

// A document cut short ends before its root closes; one that reaches its end, whatever
// follows the root, does not; bytes without a root element are no document at all.
TEST(KxFormatFastXML, TellsTheRootElementAndWhetherTheDocumentReachesItsEnd)
{
    const struct {
        const char *text;
        const char *root;
        bool endsEarly;
    } cases[] = {
        {"<?xml version='1.0'?>\n<gpx version='1.1'><trk/></gpx>\n", "gpx", false},
        {"\xEF\xBB\xBF<!-- made by hand --><!DOCTYPE osm [<!ENTITY a '>'>]><osm></osm >", "osm", false},
        {"<gpx><trk></trk></GPX><!-- end --><?pi done?>\r\n\x1A", "gpx", false},
        {"<gpx creator='x'/>", "gpx", false},
        {"<gpx><trk><trkseg><trkpt lat='1' lon='2'/></trkseg></trk>", "gpx", true},
        {"<gpx><trk><trkseg><trkpt lat='1' lo", "gpx", true},
        {"<gpx><trk></trk></gp", "gpx", true},
        {"<gpx><trk></trk></gpx2>", "gpx", true},
        {"<gpx><trk></trk><!-- cut inside a comment", "gpx", true},
        {"<gpx version", "gpx", true},
        {"<?xml version='1.0'?>", "", false},
        {"just some words named .gpx", "", false},
        {"", "", false},
    };
    for (const auto &c : cases) {
        const QByteArray data(c.text);
        // The root name skips a byte-order mark, comments, DOCTYPE with its internal subset, and
        // processing instructions. The closing name matches without regard to case, as </GPX>
        // shows, while </gpx2> does not close the root. Whatever follows the root does not count
        // as ending early, and with no root the name is empty and the document does not end early
        // either.
        EXPECT_EQ(TKxFormatFastXML::RootElementName(data), std::string_view(c.root)) << c.text;
        EXPECT_EQ(TKxFormatFastXML::EndsBeforeRootCloses(data), c.endsEarly) << c.text;
    }
}
