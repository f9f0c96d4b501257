/*
 * Scans a byte array one byte per step, turning each tag into an upper-cased name plus a
 * two-string attribute index, and the text between tags into a value string. SetStream must come
 * first. GetTag and GetValue then share the read position, and FlagTagStarted, TagValueReaded and
 * LastBuffer carry the scan state between them, so GetValue can consume the '<' of the next tag
 * and leave the scan inside it. GetAttr and HasAttribute only read the index built by the last
 * GetTag, which every GetTag clears first.
 */
#include "ReferenceFastXML.h"


namespace {

// Marks the start of each name entry in the index and of each value in the value string.
constexpr char Separator = '@';

bool IsBlank(char c)
{
    // Tabs are deliberately not blanks here: the scanner has always split tags on CR, LF
    // and space only.
    return c == ' ' || c == '\r' || c == '\n';
}

// Only ASCII letters change; other bytes, such as parts of UTF-8 sequences, pass through
// unchanged.
char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Writes value as upper-case hex, so 0x2A becomes 002A and 0x12345 becomes 12345. Sixteen digits
// cover a 64-bit size_t.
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
    // Accepts only 0-9 and A-F, the digits AppendHex writes, and stops after 16 digits so a long
    // run cannot overflow Value.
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

} // namespace

// Resetting FlagTagStarted keeps a tag left half-read in the previous stream from swallowing the
// first bytes of the new one.
void TReferenceFastXML::SetStream(const QByteArray &Data)
{
    FData = Data;
    FPos = 0;
    FlagTagStarted = false;
}

// Leaves the byte in Buffer, where GetTag and GetValue pick it up.
bool TReferenceFastXML::ReadByte()
{
    if (FPos >= FData.size())
        return false;
    Buffer = FData.constData()[FPos++];
    return true;
}

// Appends ",pos,len" to the name entry that '=' opened, then "@value". Positions are 1-based and
// point past the '@': with no values yet, abc is indexed as ,0002,0003 and stored as @abc, where
// its 'a' sits at 1-based position 2.
void TReferenceFastXML::EndAttributeValue()
{
    FPropertyNames.push_back(',');
    AppendHex(FPropertyNames, FPropertyValues.size() + 2);
    FPropertyNames.push_back(',');
    AppendHex(FPropertyNames, FAttrValue.size());
    FPropertyValues.push_back(Separator);
    FPropertyValues.append(FAttrValue);
}

// FlagTagStarted is not cleared here, so a '<' already consumed by GetValue leaves the scan inside
// that tag.
bool TReferenceFastXML::GetTag(std::string_view &TagName)
{
    FlagAwaitingTagName = false;
    LastBuffer = 0;
    FTagName.clear();
    FPropertyNames.clear();
    FPropertyValues.clear();
    TagValue.clear();
    FAttrName.clear();
    FAttrValue.clear();
    TagName = {};
    bool readingName = false;
    bool readingValue = false;
    char quote = 0;

    // The checks below are ordered to keep delimiters out of the collected text. '=' ends the name
    // before the name byte is appended, a closing quote ends the value before the value byte is
    // appended, and the opening quote is recorded only after the value check. As a result, neither
    // quote, '=' nor '<' is ever stored.
    while (ReadByte()) {
        const char b = Buffer;
        // The first blank after the tag name switches to attribute names. In <a> or </a> no blank
        // comes, so the name runs up to '>'.
        if (FlagAwaitingTagName && IsBlank(b)) {
            FlagAwaitingTagName = false;
            readingName = true;
        }
        // Names are upper-cased when their '=' arrives, which makes lookups case-insensitive.
        if (readingName && b == '=') {
            readingName = false;
            FPropertyNames.push_back(Separator);
            for (char c : FAttrName)
                FPropertyNames.push_back(UpperAscii(c));
            FAttrName.clear();
            readingValue = true;
            quote = 0;
        }
        if (FlagTagStarted && b == '>') {
            for (char &c : FTagName)
                c = UpperAscii(c);
            // A '/' just before '>' marks a self-closing element. Setting TagValueReaded here
            // makes GetValue return empty text without reading on.
            if (LastBuffer == '/') {
                TagValueReaded = true;
                // "<trkseg/>" names the element, not "TRKSEG/".
                if (!FTagName.empty() && FTagName.back() == '/' && FTagName.size() > 1)
                    FTagName.pop_back();
            }
            FlagTagStarted = false;
            TagName = FTagName;
            return true;
        }
        // Only the matching quote ends the value, so the other quote kind may appear inside it:
        // x='a"b' keeps a"b.
        if (FlagTagStarted && readingValue && quote != 0 && b == quote) {
            EndAttributeValue();
            FAttrValue.clear();
            readingValue = false;
            readingName = true;
        }
        if (FlagTagStarted && FlagAwaitingTagName && !IsBlank(b))
            FTagName.push_back(b);
        if (FlagTagStarted && readingName && !IsBlank(b) && b != '"' && b != '\'')
            FAttrName.push_back(b);
        if (FlagTagStarted && readingValue && quote != 0)
            FAttrValue.push_back(b);
        if (!FlagTagStarted && b == '<') {
            TagValueReaded = false;
            FlagTagStarted = true;
            FlagAwaitingTagName = true;
        }
        if (FlagTagStarted && readingValue && quote == 0 && (b == '"' || b == '\''))
            quote = b;
        LastBuffer = b;
    }
    return false;
}

// The view points into FTagName and changes with the next GetTag, hence the copy. The result is
// empty when no tag is found.
bool TReferenceFastXML::GetTag(QByteArray &TagName)
{
    std::string_view name;
    const bool found = GetTag(name);
    TagName = QByteArray(name.data(), static_cast<qsizetype>(name.size()));
    return found;
}

// The key keeps its trailing comma, so @ID, cannot match the entry of IDX. find returns the first
// entry, so a repeated attribute yields its first value.
bool TReferenceFastXML::FindAttr(std::string_view PropertyName, std::size_t &Start,
                                std::size_t &Length) const
{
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
    if (!ParseHex(FPropertyNames, pos, position) || pos >= FPropertyNames.size() ||
        FPropertyNames[pos] != ',')
        return false;
    ++pos;
    // Position 0 is rejected because positions are 1-based. The final check keeps the slice inside
    // FPropertyValues.
    if (!ParseHex(FPropertyNames, pos, Length) || position == 0)
        return false;
    Start = position - 1;
    return Start <= FPropertyValues.size() && Length <= FPropertyValues.size() - Start;
}

bool TReferenceFastXML::HasAttribute(std::string_view PropertyName) const
{
    std::size_t start = 0;
    std::size_t length = 0;
    return FindAttr(PropertyName, start, length);
}

// An absent attribute and an empty one both give an empty view; HasAttribute tells them apart. The
// view points into FPropertyValues and lasts only until the next GetTag.
std::string_view TReferenceFastXML::GetAttr(std::string_view PropertyName) const
{
    std::size_t start = 0;
    std::size_t length = 0;
    if (!FindAttr(PropertyName, start, length))
        return {};
    return std::string_view(FPropertyValues).substr(start, length);
}

std::string_view TReferenceFastXML::GetValue()
{
    // TagValueReaded is set by a self-closing tag or an earlier GetValue, so the text is returned
    // again without reading further.
    if (TagValueReaded)
        return TagValue;
    while (ReadByte()) {
        if (Buffer == '<' && !FlagTagStarted) {
            // The "<" belongs to the next tag, which GetTag then finishes.
            FlagTagStarted = true;
            FlagAwaitingTagName = true;
            TagValueReaded = true;
            LastBuffer = '<';
            return TagValue;
        }
        TagValue.push_back(Buffer);
        LastBuffer = Buffer;
    }
    // At the end of the data, the text collected so far is returned, and later calls return it
    // again.
    TagValueReaded = true;
    return TagValue;
}

