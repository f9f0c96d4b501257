#include "DeclaredEncoding.h"

#include "KxFormatFastXML.h"

#include <QCoreApplication>
#include <QByteArray>

namespace {

QByteArray NameText(std::string_view Name)
{
    return QByteArray(Name.data(), static_cast<qsizetype>(Name.size())).trimmed();
}

} // namespace

bool TDeclaredEncoding::Declare(std::string_view Name)
{
    const QByteArray name = NameText(Name).toUpper();
    FKind = TKind::Utf8;
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8")
        return true;
    if (name == "ISO-8859-1" || name == "ISO8859-1" || name == "LATIN1" || name == "LATIN-1") {
        FKind = TKind::Latin1;
        return true;
    }
    FDecoder = QStringDecoder(name.constData());
    if (!FDecoder.isValid())
        return false;
    FKind = TKind::Converter;
    return true;
}

QString TDeclaredEncoding::Decode(std::string_view Raw)
{
    if (FKind != TKind::Converter)
        return TKxFormatFastXML::DecodeText(Raw, FKind == TKind::Latin1);
    // Entities name Unicode characters whatever the encoding, so they are decoded after the
    // bytes, from the UTF-8 form of the text.
    const QString text = FDecoder.decode(QByteArrayView(Raw.data(), static_cast<qsizetype>(Raw.size())));
    FDecoder.resetState();
    const QByteArray utf8 = text.toUtf8();
    return TKxFormatFastXML::DecodeText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string DocumentEncoding(const QByteArray &Data)
{
    // A declaration may only open the document, so its first tag tells.
    TKxFormatFastXML xml;
    xml.SetStream(Data);
    std::string_view tag;
    if (!xml.GetTag(tag) || tag != "?XML")
        return {};
    return std::string(xml.GetAttr("encoding"));
}

QString UnknownEncodingWarning(std::string_view Name)
{
    // The name comes from the file: kept short and printable.
    QString shown = QString::fromLatin1(NameText(Name).left(40));
    for (QChar &c : shown)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return QCoreApplication::translate("FileReaders", "The file declares the text encoding \"%1\", which this program cannot decode; "
                          "its text is read as UTF-8.")
        .arg(shown);
}
