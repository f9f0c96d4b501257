#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TVectorSink;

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
    // Several attributes in one pass over the tag, for readers that need a few of every
    // tag: Values[i] becomes what GetAttr(Names[i]) returns, and bit i of the result is
    // set when HasAttribute(Names[i]) holds. At most 32 names.
    std::uint32_t GetAttrs(const std::string_view *Names, std::string_view *Values, std::size_t Count) const;

    // The raw text after the current tag up to the next "<", white space included. The
    // scanner has always taken that "<" with it: the tag after a value comes back without
    // its name and attributes (an empty name).
    std::string_view GetValue();
    // What GetValue would return now, without taking the "<" (the next tag keeps its name).
    std::string_view PeekValue() const;
    // The current tag ends with "/>": its value is empty, and GetValue takes nothing.
    bool IsSelfClosing() const { return TagValueReaded; }
    // Where the scan stands: after the last tag read. SeekTo puts the scanner between tags
    // at Position, which must be 0 or a position just after a tag's ">".
    std::size_t Position() const { return static_cast<std::size_t>(FPos); }
    void SeekTo(std::size_t Position);
    double GetValueAsFloat(double Default);

    // Attribute index of the current tag: "@NAME,pos,len" entries pointing into the
    // "@value" entries (1-based hexadecimal positions, at least four digits).
    const std::string &PropertyNames() const;
    const std::string &PropertyValues() const;

    // Raw attribute or text bytes as a QString, with the predefined entities and numeric
    // character references decoded. Bytes are UTF-8 unless Latin1 is set.
    static QString DecodeText(std::string_view Raw, bool Latin1 = false);
    // A number with "." as decimal separator, whatever the locale; Default for empty,
    // malformed or non-finite text.
    static double TextToFloat(std::string_view Text, double Default);
    // A decimal integer with an optional sign; Default for empty, malformed or
    // out-of-range text.
    static std::int64_t TextToInt64(std::string_view Text, std::int64_t Default);

    // Where a whole document stands, for every XML reader (KxFormatFastXMLRoot.cpp).
    // The name of the root element as written ("gpx"), past a byte order mark, white
    // space, declarations, processing instructions, comments and a document type; empty
    // when the bytes hold no element there (plain text, an empty file).
    static std::string_view RootElementName(const QByteArray &Data);
    // The document ends before its root element closes: the file was cut short, and what
    // was read of it is only a part. False for a root that closes (or is empty, "<gpx/>"),
    // whatever white space, comments or processing instructions follow it, and for bytes
    // without a root element, which are no cut-short document but none at all.
    static bool EndsBeforeRootCloses(const QByteArray &Data);

private:
    // One attribute of the current tag; its value is a view into the document. The name
    // is one too, as written, unless blanks or quotes inside it were dropped: then the
    // upper-cased rest lives in FAttrNames (Name null). Incomplete: "name=" seen, value
    // unfinished.
    struct TAttr {
        const char *Name = nullptr;
        std::size_t NameStart = 0;
        std::size_t NameLength = 0;
        const char *Value = nullptr;
        std::size_t ValueLength = 0;
        bool Complete = false;
    };

    bool ScanAttributes(const char *P, const char *End, std::string_view &TagName);
    const char *ScanOddName(const char *P, const char *End, TAttr &Attr);
    std::string_view AttrName(const TAttr &Attr) const;
    bool FinishTag(const char *Gt, std::string_view &TagName);
    bool SkipRestOfTag(const char *P, const char *End);
    bool EndOfDocument();
    void ClearTag();
    void BuildIndex() const;
    // The value of the first complete attribute of that name; false when absent.
    bool FindAttr(std::string_view PropertyName, std::string_view &Value) const;
    bool FindInIndex(std::string_view PropertyName, std::string_view &Value) const;
    bool NameMatches(const TAttr &Attr, std::string_view PropertyName) const;

    QByteArray FData;
    qsizetype FPos = 0;
    bool FlagTagStarted = false;
    bool TagValueReaded = false;

    std::string FTagName;
    std::string_view FTagValue;
    std::string FTagValueKept; // FTagValue's bytes once the document they point into is gone
    std::vector<TAttr> FAttrs;
    std::string FAttrNames;
    // Names with "@" or "," and attributes kept across SetStream are found through the
    // textual index, the one whose lookup rules the fast path reproduces.
    bool FIndexLookup = false;

    mutable bool FIndexBuilt = false;
    mutable std::string FPropertyNames;
    mutable std::string FPropertyValues;
    mutable std::string FLookupKey;
};

// What every XML reader tells once it has read Data into Layer: that the document ends
// early, and, when the layer got no record, why: "it is not <Kind>" when the root element
// is not named Root (any case), else Empty ("it holds no tracks").
void NoteXmlDocument(const QByteArray &Data, TVectorSink &Layer, std::string_view Root, const QString &Kind,
                     const QString &Empty);
