/*
 * Decodes a body by first checking for a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark, which is
 * dropped before decoding, and otherwise reads it as UTF-8. Lines are then split by hand.
 */
#include "TextBody.h"

#include <QStringDecoder>

namespace {

bool StartsWith(const QByteArray &body, const char *mark, qsizetype size)
{
    return body.size() >= size && QByteArrayView(body.constData(), size) == QByteArrayView(mark, size);
}

QString DecodeUtf16(const QByteArray &body, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(body).sliced(2));
}

} // namespace

QString DecodeTextBody(const QByteArray &Body)
{
    if (StartsWith(Body, "\xEF\xBB\xBF", 3))
        return QString::fromUtf8(QByteArrayView(Body).sliced(3));
    if (StartsWith(Body, "\xFF\xFE", 2))
        return DecodeUtf16(Body, QStringConverter::Utf16LE);
    if (StartsWith(Body, "\xFE\xFF", 2))
        return DecodeUtf16(Body, QStringConverter::Utf16BE);
    return QString::fromUtf8(Body);
}

QStringList SplitTextLines(const QString &Text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = Text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = Text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(Text.mid(start, i - start));
        // A CR directly followed by LF is one break: skipping the LF keeps it from ending a
        // second, empty line, so "a\r\nb" gives "a", "b".
        if (c == u'\r' && i + 1 < size && Text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break adds a line, so "a\n" gives just "a".
    if (start < size)
        lines.append(Text.mid(start));
    return lines;
}
