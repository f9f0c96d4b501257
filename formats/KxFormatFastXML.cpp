#include "KxFormatFastXML.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr char Separator = '@';

bool IsBlank(char c)
{
    // Tabs are deliberately not blanks here: the scanner has always split tags on CR, LF
    // and space only.
    return c == ' ' || c == '\r' || c == '\n';
}

// Bytes that end the plain run of an attribute name: its end ("=", ">"), or what makes
// it odd (blanks and quotes are dropped from names, "@" and "," confuse the index).
constexpr auto NameStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {'=', '>', ' ', '\r', '\n', '"', '\'', '@', ','})
        stops[c] = true;
    return stops;
}();

// Tags and texts in these files are short: a plain loop finds the next byte sooner than a
// library call that pays off only on long runs.
const char *FindByte(const char *P, const char *End, char C)
{
    const char *stop = End - P > 64 ? P + 64 : End;
    for (; P < stop; ++P)
        if (*P == C)
            return P;
    if (P == End)
        return nullptr;
    return static_cast<const char *>(std::memchr(P, C, static_cast<std::size_t>(End - P)));
}

// The first byte in [P, End) that is C1 or C2, or End. Attribute values are searched for
// their closing quote or a ">" eight bytes at a time: the scan over a large OSM file's
// attributes is most of its reading time. A byte equal to C gives a zero byte in
// Word ^ C; the lowest flagged byte of the usual zero-byte test is always a true one.
const char *FindEitherByte(const char *P, const char *End, char C1, char C2)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Ones = 0x0101010101010101ULL;
        const std::uint64_t pattern1 = Ones * static_cast<unsigned char>(C1);
        const std::uint64_t pattern2 = Ones * static_cast<unsigned char>(C2);
        for (; End - P >= 8; P += 8) {
            std::uint64_t word;
            std::memcpy(&word, P, 8);
            const std::uint64_t x1 = word ^ pattern1;
            const std::uint64_t x2 = word ^ pattern2;
            const std::uint64_t hits = (((x1 - Ones) & ~x1) | ((x2 - Ones) & ~x2)) & (0x80 * Ones);
            if (hits != 0)
                return P + std::countr_zero(hits) / 8;
        }
    }
    while (P < End && *P != C1 && *P != C2)
        ++P;
    return P;
}

// The powers of ten that are exact doubles.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals ("-48.1234567") as from_chars reads them, without its general machinery:
// with at most 15 digits the digits form an exact integer and the scale an exact power of
// ten, and one division of exact doubles is correctly rounded, as from_chars is. False
// for every other form (exponents, more digits, a bare or trailing dot), which from_chars
// then reads.
bool PlainDecimal(std::string_view Text, double &Value)
{
    const char *p = Text.data();
    const char *end = p + Text.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int integerCount = -1; // digits before the dot, once there is one
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' && integerCount < 0) {
            integerCount = count;
        } else {
            return false;
        }
    }
    if (count == 0 || integerCount == 0 || integerCount == count)
        return false;
    const int scale = integerCount < 0 ? 0 : count - integerCount;
    Value = static_cast<double>(digits) / ExactPowersOfTen[scale];
    if (negative)
        Value = -Value;
    return true;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Eight bytes at once, "a" to "z" to upper case and every other byte as it is: a byte has
// its top bit set after adding 0x1F when it is at least "a", after adding 0x05 when it is
// beyond "z"; no sum carries into the next byte, as the top bits are cleared first.
std::uint64_t UpperAsciiWord(std::uint64_t Word)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    const std::uint64_t low = Word & (0x7F * Ones);
    const std::uint64_t lowerCase = (low + 0x1F * Ones) & ~(low + 0x05 * Ones) & ~Word & (0x80 * Ones);
    return Word ^ (lowerCase >> 2);
}

// Out = the bytes [Begin, End) upper-cased. Readers compare tag names in wide loads right
// after; written in whole words, the name reaches those loads straight from the store
// buffer, where byte-wise stores would stall each of them. The bytes are copied first and
// upper-cased in place, so the string is never zero-filled on the way.
void AssignUpper(std::string &Out, const char *Begin, const char *End)
{
    Out.assign(Begin, End);
    char *out = Out.data();
    const std::size_t length = Out.size();
    std::size_t i = 0;
    for (; length - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, out + i, 8);
        word = UpperAsciiWord(word);
        std::memcpy(out + i, &word, 8);
    }
    for (; i < length; ++i)
        out[i] = UpperAscii(out[i]);
}

void AppendHex(std::string &out, std::size_t value)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    char buf[16];
    int n = 0;
    do {
        buf[n++] = Digits[value & 0xF];
        value >>= 4;
    } while (value != 0 && n < 16);
    // At least four digits, the index layout readers of PropertyNames know; positions past
    // 0xFFFF widen instead of wrapping.
    for (int pad = n; pad < 4; ++pad)
        out.push_back('0');
    while (n > 0)
        out.push_back(buf[--n]);
}

// Parses hexadecimal digits from Text[Pos] up to a non-digit; false without any digit.
bool ParseHex(std::string_view Text, std::size_t &Pos, std::size_t &Value)
{
    std::size_t start = Pos;
    Value = 0;
    while (Pos < Text.size() && Pos - start < 16) {
        const char c = Text[Pos];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        Value = Value * 16 + static_cast<std::size_t>(d);
        ++Pos;
    }
    return Pos > start;
}

std::string_view TrimBlanks(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The entity starting at Text[Pos] ("&...;"); appends its character and advances Pos
// past it, or returns false to keep the text as written. No entity is longer than a few
// characters: the ";" is looked for only that far, or a text of many "&" and no ";"
// would be searched to its end once for each of them.
bool DecodeEntity(const QString &Text, qsizetype &Pos, QString &Out)
{
    constexpr qsizetype LongestEntity = 12; // the longest name and its ";"
    const qsizetype found = QStringView(Text).mid(Pos + 1, LongestEntity).indexOf(QLatin1Char(';'));
    if (found < 0)
        return false;
    const qsizetype semi = Pos + 1 + found;
    const QStringView name = QStringView(Text).mid(Pos + 1, semi - Pos - 1);
    char32_t code = 0;
    if (name == u"amp")
        code = '&';
    else if (name == u"lt")
        code = '<';
    else if (name == u"gt")
        code = '>';
    else if (name == u"quot")
        code = '"';
    else if (name == u"apos")
        code = '\'';
    else if (name.size() > 1 && name[0] == QLatin1Char('#')) {
        const bool hex = name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X');
        bool ok = false;
        const uint value = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        if (!ok || value == 0 || value > 0x10FFFF || surrogate)
            return false;
        code = value;
    } else
        return false;
    Out.append(QString::fromUcs4(&code, 1));
    Pos = semi + 1;
    return true;
}

} // namespace

void TKxFormatFastXML::SetStream(const QByteArray &Data)
{
    // The current tag's attributes and text stay readable until the next GetTag, also
    // when they pointed into the document being replaced.
    BuildIndex();
    FIndexLookup = true;
    FTagValueKept.assign(FTagValue);
    FTagValue = FTagValueKept;
    FData = Data;
    FPos = 0;
    FlagTagStarted = false;
}

void TKxFormatFastXML::ClearTag()
{
    FTagName.clear();
    FTagValue = {};
    FAttrs.clear();
    FAttrNames.clear();
    FIndexLookup = false;
    FIndexBuilt = false;
}

bool TKxFormatFastXML::GetTag(std::string_view &TagName)
{
    ClearTag();
    TagName = {};
    const char *begin = FData.constData();
    const char *end = begin + FData.size();
    const char *p = begin + FPos;
    // A large mapped document misses the caches and the address translation at every
    // new page; asking early for the bytes a few dozen tags ahead hides most of the wait.
    if (end - p > 2048)
        __builtin_prefetch(p + 2048);
    if (FlagTagStarted)
        return SkipRestOfTag(p, end);
    const char *lt = FindByte(p, end, '<');
    if (lt == nullptr)
        return EndOfDocument();
    TagValueReaded = false;
    FlagTagStarted = true;
    p = lt + 1;
    const char *name = p;
    while (p < end && *p != '>' && !IsBlank(*p))
        ++p;
    AssignUpper(FTagName, name, p);
    if (p == end)
        return EndOfDocument();
    if (*p == '>')
        return FinishTag(p, TagName);
    return ScanAttributes(p + 1, end, TagName);
}

// GetValue already took the "<": the scanner has always returned such a tag without its
// name and attributes.
bool TKxFormatFastXML::SkipRestOfTag(const char *P, const char *End)
{
    const char *gt = FindByte(P, End, '>');
    if (gt == nullptr)
        return EndOfDocument();
    FPos = gt + 1 - FData.constData();
    FlagTagStarted = false;
    return true;
}

// From after the blank that ended the tag name to the ">": names up to "=", then the
// quoted value; bytes between "=" and the opening quote do not count.
bool TKxFormatFastXML::ScanAttributes(const char *P, const char *End, std::string_view &TagName)
{
    for (;;) {
        while (P < End && IsBlank(*P))
            ++P;
        TAttr attr;
        const char *name = P;
        while (P < End && !NameStops[static_cast<unsigned char>(*P)])
            ++P;
        if (P < End && *P == '=') {
            attr.Name = name;
            attr.NameLength = static_cast<std::size_t>(P - name);
        } else {
            attr.NameStart = FAttrNames.size();
            for (; name < P; ++name)
                FAttrNames.push_back(UpperAscii(*name));
            P = ScanOddName(P, End, attr);
            if (P == End || *P == '>')
                return P == End ? EndOfDocument() : FinishTag(P, TagName);
        }
        FAttrs.push_back(attr);
        for (++P; P < End && *P != '"' && *P != '\''; ++P)
            if (*P == '>')
                return FinishTag(P, TagName);
        if (P == End)
            break;
        const char quote = *P++;
        const char *value = P;
        P = FindEitherByte(P, End, quote, '>');
        if (P == End)
            break;
        if (*P == '>')
            return FinishTag(P, TagName);
        FAttrs.back().Value = value;
        FAttrs.back().ValueLength = static_cast<std::size_t>(P - value);
        FAttrs.back().Complete = true;
        ++P;
    }
    return EndOfDocument();
}

// The rest of a name that is not one plain run of bytes: blanks and quotes inside it are
// dropped. Stops at "=", ">" or the end of the document.
const char *TKxFormatFastXML::ScanOddName(const char *P, const char *End, TAttr &Attr)
{
    for (; P < End && *P != '=' && *P != '>'; ++P) {
        const char c = *P;
        if (!IsBlank(c) && c != '"' && c != '\'') {
            FAttrNames.push_back(UpperAscii(c));
            FIndexLookup |= c == Separator || c == ',';
        }
    }
    Attr.NameLength = FAttrNames.size() - Attr.NameStart;
    return P;
}

bool TKxFormatFastXML::EndOfDocument()
{
    FPos = FData.size();
    return false;
}

std::string_view TKxFormatFastXML::AttrName(const TAttr &Attr) const
{
    return {Attr.Name != nullptr ? Attr.Name : FAttrNames.data() + Attr.NameStart, Attr.NameLength};
}

// Gt is never the first byte of the document: a "<" precedes it.
bool TKxFormatFastXML::FinishTag(const char *Gt, std::string_view &TagName)
{
    if (Gt[-1] == '/') {
        TagValueReaded = true;
        // "<trkseg/>" names the element, not "TRKSEG/".
        if (FTagName.size() > 1 && FTagName.back() == '/')
            FTagName.pop_back();
    }
    FlagTagStarted = false;
    FPos = Gt + 1 - FData.constData();
    TagName = FTagName;
    return true;
}

bool TKxFormatFastXML::GetTag(QByteArray &TagName)
{
    std::string_view name;
    const bool found = GetTag(name);
    TagName = QByteArray(name.data(), static_cast<qsizetype>(name.size()));
    return found;
}

void TKxFormatFastXML::BuildIndex() const
{
    if (FIndexBuilt)
        return;
    FPropertyNames.clear();
    FPropertyValues.clear();
    for (const TAttr &attr : FAttrs) {
        FPropertyNames.push_back(Separator);
        for (char c : AttrName(attr))
            FPropertyNames.push_back(UpperAscii(c));
        if (!attr.Complete)
            continue;
        FPropertyNames.push_back(',');
        AppendHex(FPropertyNames, FPropertyValues.size() + 2);
        FPropertyNames.push_back(',');
        AppendHex(FPropertyNames, attr.ValueLength);
        FPropertyValues.push_back(Separator);
        FPropertyValues.append(attr.Value, attr.ValueLength);
    }
    FIndexBuilt = true;
}

const std::string &TKxFormatFastXML::PropertyNames() const
{
    BuildIndex();
    return FPropertyNames;
}

const std::string &TKxFormatFastXML::PropertyValues() const
{
    BuildIndex();
    return FPropertyValues;
}

bool TKxFormatFastXML::NameMatches(const TAttr &Attr, std::string_view PropertyName) const
{
    if (Attr.NameLength != PropertyName.size())
        return false;
    const std::string_view name = AttrName(Attr);
    for (std::size_t i = 0; i < PropertyName.size(); ++i)
        if (UpperAscii(name[i]) != UpperAscii(PropertyName[i]))
            return false;
    return true;
}

// Without "@" and "," in any name, the first index entry "@NAME," is the first complete
// attribute of that name; the textual index answers every other case.
bool TKxFormatFastXML::FindAttr(std::string_view PropertyName, std::string_view &Value) const
{
    bool plainKey = true;
    for (char c : PropertyName)
        plainKey &= c != Separator && c != ',';
    if (FIndexLookup || !plainKey)
        return FindInIndex(PropertyName, Value);
    for (const TAttr &attr : FAttrs)
        if (attr.Complete && NameMatches(attr, PropertyName)) {
            Value = {attr.Value, attr.ValueLength};
            return true;
        }
    return false;
}

bool TKxFormatFastXML::FindInIndex(std::string_view PropertyName, std::string_view &Value) const
{
    BuildIndex();
    FLookupKey.clear();
    FLookupKey.push_back(Separator);
    for (char c : PropertyName)
        FLookupKey.push_back(UpperAscii(c));
    FLookupKey.push_back(',');
    const std::size_t at = FPropertyNames.find(FLookupKey);
    if (at == std::string::npos)
        return false;
    std::size_t pos = at + FLookupKey.size();
    std::size_t position = 0;
    std::size_t length = 0;
    if (!ParseHex(FPropertyNames, pos, position) || pos >= FPropertyNames.size() ||
        FPropertyNames[pos] != ',')
        return false;
    ++pos;
    if (!ParseHex(FPropertyNames, pos, length) || position == 0)
        return false;
    const std::size_t start = position - 1;
    if (start > FPropertyValues.size() || length > FPropertyValues.size() - start)
        return false;
    Value = std::string_view(FPropertyValues).substr(start, length);
    return true;
}

bool TKxFormatFastXML::HasAttribute(std::string_view PropertyName) const
{
    std::string_view value;
    return FindAttr(PropertyName, value);
}

std::string_view TKxFormatFastXML::GetAttr(std::string_view PropertyName) const
{
    std::string_view value;
    return FindAttr(PropertyName, value) ? value : std::string_view();
}

double TKxFormatFastXML::GetAttrAsFloat(std::string_view PropertyName, double Default) const
{
    return TextToFloat(GetAttr(PropertyName), Default);
}

std::int64_t TKxFormatFastXML::GetAttrAsInt64(std::string_view PropertyName,
                                              std::int64_t Default) const
{
    return TextToInt64(GetAttr(PropertyName), Default);
}

std::uint32_t TKxFormatFastXML::GetAttrs(const std::string_view *Names, std::string_view *Values,
                                         std::size_t Count) const
{
    std::uint32_t found = 0;
    bool plainKeys = true;
    for (std::size_t i = 0; i < Count; ++i) {
        Values[i] = {};
        for (char c : Names[i])
            plainKeys &= c != Separator && c != ',';
    }
    if (FIndexLookup || !plainKeys) {
        for (std::size_t i = 0; i < Count; ++i)
            if (FindAttr(Names[i], Values[i]))
                found |= std::uint32_t{1} << i;
        return found;
    }
    const std::uint32_t all = Count >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << Count) - 1;
    for (const TAttr &attr : FAttrs) {
        if (!attr.Complete)
            continue;
        // The first complete attribute of a name wins, as in FindAttr.
        for (std::size_t i = 0; i < Count; ++i) {
            if ((found >> i & 1) == 0 && NameMatches(attr, Names[i])) {
                Values[i] = {attr.Value, attr.ValueLength};
                found |= std::uint32_t{1} << i;
            }
        }
        if (found == all)
            break;
    }
    return found;
}

std::int64_t TKxFormatFastXML::TextToInt64(std::string_view Text, std::int64_t Default)
{
    std::string_view text = TrimBlanks(Text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return Default;
    return value;
}

std::string_view TKxFormatFastXML::GetValue()
{
    if (TagValueReaded)
        return FTagValue;
    TagValueReaded = true;
    const char *p = FData.constData() + FPos;
    const auto rest = static_cast<std::size_t>(FData.size() - FPos);
    // Only the end of the document ends the text inside an unfinished tag.
    const char *lt = FlagTagStarted ? nullptr : FindByte(p, p + rest, '<');
    if (lt == nullptr) {
        FTagValue = {p, rest};
        FPos = FData.size();
        return FTagValue;
    }
    // The "<" belongs to the next tag, which GetTag then finishes.
    FTagValue = {p, static_cast<std::size_t>(lt - p)};
    FPos = lt + 1 - FData.constData();
    FlagTagStarted = true;
    return FTagValue;
}

std::string_view TKxFormatFastXML::PeekValue() const
{
    if (TagValueReaded)
        return FTagValue;
    const char *p = FData.constData() + FPos;
    const auto rest = static_cast<std::size_t>(FData.size() - FPos);
    const char *lt = FlagTagStarted ? nullptr : FindByte(p, p + rest, '<');
    return lt == nullptr ? std::string_view(p, rest) : std::string_view(p, static_cast<std::size_t>(lt - p));
}

void TKxFormatFastXML::SeekTo(std::size_t Position)
{
    ClearTag();
    FPos = static_cast<qsizetype>(std::min<std::size_t>(Position, static_cast<std::size_t>(FData.size())));
    FlagTagStarted = false;
    TagValueReaded = false;
}

double TKxFormatFastXML::GetValueAsFloat(double Default)
{
    return TextToFloat(GetValue(), Default);
}

double TKxFormatFastXML::TextToFloat(std::string_view Text, double Default)
{
    Text = TrimBlanks(Text);
    if (!Text.empty() && Text.front() == '+')
        Text.remove_prefix(1);
    double value = 0;
    if (PlainDecimal(Text, value))
        return value;
    const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (Text.empty() || ec != std::errc() || end != Text.data() + Text.size() || !std::isfinite(value))
        return Default;
    return value;
}

QString TKxFormatFastXML::DecodeText(std::string_view Raw, bool Latin1)
{
    const auto size = static_cast<qsizetype>(Raw.size());
    const QString text = Latin1 ? QString::fromLatin1(Raw.data(), size) : QString::fromUtf8(Raw.data(), size);
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (text[pos] == QLatin1Char('&') && DecodeEntity(text, pos, out))
            continue;
        out.append(text[pos++]);
    }
    return out;
}
