#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <string>
#include <string_view>

// The text encoding an XML document declares, and its text decoded by it. UTF-8, the
// default, and ISO-8859-1 are decoded directly; any other encoding Qt's converters know
// goes through them; one they do not know leaves the text read as UTF-8.
class TDeclaredEncoding {
public:
    // Takes the "encoding" of an XML declaration; false when it names an encoding that
    // cannot be decoded.
    bool Declare(std::string_view Name);
    // Raw bytes of an attribute or text, with entities and character references decoded.
    QString Decode(std::string_view Raw);

private:
    enum class TKind : std::uint8_t { Utf8, Latin1, Converter };
    TKind FKind = TKind::Utf8;
    QStringDecoder FDecoder;
};

// The encoding named by the XML declaration a document starts with; empty without one.
std::string DocumentEncoding(const QByteArray &Data);

// What the user is told, once per file, of a declared encoding that cannot be decoded.
QString UnknownEncodingWarning(std::string_view Name);
