#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <string_view>

// The tag scanner as it was first written, one byte per step: slow, but its rules are the
// plain reading of the state machine. TKxFormatFastXML must give the same tags,
// attributes, texts and index on every input; the tests compare the two.
class TReferenceFastXML {
public:
    virtual ~TReferenceFastXML() = default;

    // The scanner keeps a shallow (implicitly shared) copy of Data.
    void SetStream(const QByteArray &Data);

    // Reads to the end of the next tag. TagName is upper-cased; a closing tag keeps its
    // slash ("/NAME"). False when the document ends first.
    bool GetTag(std::string_view &TagName);
    bool GetTag(QByteArray &TagName);

    bool HasAttribute(std::string_view PropertyName) const;
    std::string_view GetAttr(std::string_view PropertyName) const;
    // The raw text after the current tag up to the next "<", white space included.
    std::string_view GetValue();

    // Attribute index of the current tag: "@NAME,pos,len" entries pointing into the
    // "@value" entries (1-based hexadecimal positions, at least four digits).
    const std::string &PropertyNames() const { return FPropertyNames; }
    const std::string &PropertyValues() const { return FPropertyValues; }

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
