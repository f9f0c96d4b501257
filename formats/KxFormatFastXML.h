#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// A forward-only tag scanner over an in-memory document: one tag at a time, its
// attributes, and on request the text after it. It keeps no element stack, resolves no
// entities and treats comments, processing instructions and declarations as tags; that
// is what makes it fast and small enough for large GPX and OSM files.
//
// Views returned by GetTag, GetAttr and GetValue stay valid until the next GetTag.
class TKxFormatFastXML {
public:
    virtual ~TKxFormatFastXML() = default;

    // The scanner keeps a shallow (implicitly shared) copy of Data.
    void SetStream(const QByteArray &Data);

    // Reads to the end of the next tag. TagName is upper-cased; a closing tag keeps its
    // slash ("/NAME"). False when the document ends first.
    bool GetTag(std::string_view &TagName);
    bool GetTag(QByteArray &TagName);

    bool HasAttribute(std::string_view PropertyName) const;
    std::string_view GetAttr(std::string_view PropertyName) const;
    double GetAttrAsFloat(std::string_view PropertyName, double Default) const;
    std::int64_t GetAttrAsInt64(std::string_view PropertyName, std::int64_t Default) const;

    // The raw text after the current tag up to the next "<", white space included.
    std::string_view GetValue();
    double GetValueAsFloat(double Default);

    // Attribute index of the current tag: "@NAME,pos,len" entries pointing into the
    // "@value" entries (1-based hexadecimal positions, at least four digits).
    const std::string &PropertyNames() const { return FPropertyNames; }
    const std::string &PropertyValues() const { return FPropertyValues; }

    // Raw attribute or text bytes as a QString, with the predefined entities and numeric
    // character references decoded. Bytes are UTF-8 unless Latin1 is set.
    static QString DecodeText(std::string_view Raw, bool Latin1 = false);
    // A number with "." as decimal separator, whatever the locale; Default for empty,
    // malformed or non-finite text.
    static double TextToFloat(std::string_view Text, double Default);

private:
    bool ReadByte();
    void EndAttributeValue();
    // Locates the value slice of an attribute; false when absent.
    bool FindAttr(std::string_view PropertyName, std::size_t &Start, std::size_t &Length) const;

    QByteArray FData;
    qsizetype FPos = 0;

    char Buffer = 0;
    char LastBuffer = 0;
    std::string TagValue;
    bool FlagTagStarted = false;
    bool TagValueReaded = false;
    bool FlagAwaitingTagName = false;

    std::string FTagName;
    std::string FAttrName;
    std::string FAttrValue;
    std::string FPropertyNames;
    std::string FPropertyValues;
    mutable std::string FLookupKey;
};
