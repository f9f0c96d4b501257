/*
 * Reads a WMS capabilities answer into the title, layer and image format a map layer needs, or
 * into a message for the user, and names the layer's tile cache. ReadWmsCapabilities walks the
 * tags with TKxFormatFastXML and keeps a stack of open element names, so each tag knows its
 * parent. The first element decides whether the document holds capabilities or an exception
 * report. ChooseWmsImageFormat then picks among the formats that were collected.
 */
#include "WmsCapabilities.h"

#include "DeclaredEncoding.h"
#include "KxFormatFastXML.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <string>
#include <string_view>
#include <vector>

namespace {
// Tags compare without their namespace prefix: 1.3.0 documents may write "wms:Layer".
std::string_view LocalName(std::string_view Name)
{
    const std::size_t colon = Name.rfind(':');
    return colon == std::string_view::npos ? Name : Name.substr(colon + 1);
}

// Text hidden in a CDATA section right after the current tag, which the scanner does not
// know: exception reports often wrap their message in one.
std::string_view CdataAfter(const QByteArray &Document, std::size_t Position)
{
    // Starts at the scanner's position; only blanks may come before "<![CDATA[", so "\n
    // <![CDATA[bad layer]]>" gives "bad layer" and anything else gives nothing.
    const std::string_view rest(Document.constData() + Position, static_cast<std::size_t>(Document.size()) - Position);
    const std::size_t start = rest.find_first_not_of(" \t\r\n");
    constexpr std::string_view open = "<![CDATA[";
    if (start == std::string_view::npos || rest.substr(start, open.size()) != open)
        return {};
    const std::size_t end = rest.find("]]>", start + open.size());
    if (end == std::string_view::npos)
        return {};
    return rest.substr(start + open.size(), end - start - open.size());
}
} // namespace

QString WmsCapabilitiesUrl(const QString &BaseUrl)
{
    return BaseUrl + QStringLiteral("service=wms&version=1.1.1&request=GetCapabilities");
}

QString WmsTitleCacheName(const QString &Title)
{
    QString name = Title;
    // Only spaces become "_", and before the trim, so " My Server " gives "_my_server_".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name.trimmed().toLower();
}

QString WmsCacheName(const QString &Title, const QString &BaseUrl, const QString &LayerName)
{
    // Short enough that the file name stays far below the systems' limit of 255 bytes.
    constexpr qsizetype MaxTitleLength = 64;
    QString title = WmsTitleCacheName(Title);
    if (title.size() > MaxTitleLength)
        title.truncate(title.at(MaxTitleLength - 1).isHighSurrogate() ? MaxTitleLength - 1 : MaxTitleLength);
    // The newline keeps the base and the layer apart, so "a" with "bc" and "ab" with "c" hash
    // different texts.
    const QByteArray server = (BaseUrl + QLatin1Char('\n') + LayerName).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(server, QCryptographicHash::Sha1).toHex().left(8);
    return title + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString ChooseWmsImageFormat(const QStringList &Formats)
{
    // Preference order comes first and the list's order second; the match ignores case, but the
    // server's own spelling is returned.
    for (const QLatin1String preferred : {QLatin1String("image/png"), QLatin1String("image/jpeg")})
        for (const QString &format : Formats)
            if (format.compare(preferred, Qt::CaseInsensitive) == 0)
                return format;
    for (const QString &format : Formats)
        if (format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
            return format;
    return {};
}

QString WmsCapabilitiesError()
{
    return QCoreApplication::translate("OnlineServices", "Can't resolve WMS capabilities.");
}

TWmsCapabilitiesRead ReadWmsCapabilities(const QByteArray &Document)
{
    TWmsCapabilitiesRead read;
    // Set here so every early return carries the generic message.
    read.Error = WmsCapabilitiesError();

    TDeclaredEncoding encoding;
    encoding.Declare(DocumentEncoding(Document)); // an unknown one is read as UTF-8
    TKxFormatFastXML scanner;
    scanner.SetStream(Document);

    enum class TRoot { None, Capabilities, ExceptionReport };
    TRoot root = TRoot::None;
    std::vector<std::string> open; // the elements the scan is inside, outermost first
    bool titleSeen = false;
    QString title;
    QString layerName;
    QStringList formats;
    QStringList exceptions;

    std::string_view tag;
    while (scanner.GetTag(tag)) {
        if (tag.empty() || tag.front() == '?' || tag.front() == '!')
            continue; // declarations, comments, the document type and its internal subset
        if (tag.front() == '/') {
            const std::string_view name = LocalName(tag.substr(1));
            // Closes the innermost open element of that name together with everything opened
            // inside it, so an unclosed element does not stick on the stack; an unmatched end tag
            // changes nothing.
            for (std::size_t i = open.size(); i-- > 0;)
                if (open[i] == name) {
                    open.resize(i);
                    break;
                }
            continue;
        }
        const std::string_view name = LocalName(tag);
        // The first element decides the kind; a capabilities root needs a version attribute, and
        // any other root ends the read with the generic error.
        if (root == TRoot::None) {
            if (name == "WMT_MS_CAPABILITIES" || name == "WMS_CAPABILITIES") {
                if (scanner.GetAttr("version").empty())
                    return read;
                root = TRoot::Capabilities;
            } else if (name == "SERVICEEXCEPTIONREPORT") {
                root = TRoot::ExceptionReport;
            } else {
                return read; // not a capabilities document at all
            }
        }
        const std::string_view parent = open.empty() ? std::string_view() : std::string_view(open.back());
        // A self-closing tag has no value and is never pushed, since no end tag will pop it.
        const bool hasText = !scanner.IsSelfClosing();
        if (root == TRoot::Capabilities && name == "TITLE" && !titleSeen) {
            titleSeen = true; // "<Title/>" is the first title too, an empty one
            if (hasText)
                title = encoding.Decode(scanner.PeekValue()).trimmed();
        } else if (root == TRoot::Capabilities && hasText) {
            // Only the first NAME that sits directly inside a LAYER is taken.
            if (name == "NAME" && parent == "LAYER" && layerName.isEmpty()) {
                layerName = encoding.Decode(scanner.PeekValue()).trimmed();
            } else if (name == "FORMAT" && parent == "GETMAP") {
                formats << encoding.Decode(scanner.PeekValue()).trimmed();
            }
        } else if (root == TRoot::ExceptionReport && hasText && name == "SERVICEEXCEPTION") {
            // When the value is blank, the message is looked for in a CDATA section right after
            // the tag.
            std::string_view text = scanner.PeekValue();
            if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
                text = CdataAfter(Document, scanner.Position());
            const QString message = encoding.Decode(text).trimmed();
            if (!message.isEmpty())
                exceptions << message;
        }
        if (hasText)
            open.emplace_back(name);
    }

    // An exception report never yields a layer: it gives its messages one per line, or the generic
    // error when it had none.
    if (root == TRoot::ExceptionReport) {
        if (!exceptions.isEmpty())
            read.Error = exceptions.join(QLatin1Char('\n'));
        return read;
    }
    const QString format = ChooseWmsImageFormat(formats);
    // This also catches a document with no element, whose root stays None.
    if (root != TRoot::Capabilities || layerName.isEmpty() || format.isEmpty())
        return read;
    read.Ok = true;
    read.Error.clear();
    read.Choice.Title = title.isEmpty() ? QStringLiteral("default") : title;
    read.Choice.LayerName = layerName;
    read.Choice.Format = format;
    return read;
}
