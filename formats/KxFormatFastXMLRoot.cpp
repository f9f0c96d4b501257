// The root element of a whole document: its name, and whether the document reaches its
// end. Both look only at the document's first and last tags, so a file of any size costs
// next to nothing.
#include "KxFormatFastXML.h"

#include <QCoreApplication>

#include "VectorSink.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t None = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// White space, and the control bytes some writers leave at the end: NUL padding, the old
// end-of-file mark 0x1A.
bool IsTrailingFill(char c) { return IsBlank(c) || static_cast<unsigned char>(c) < 0x20; }

bool EndsName(char c) { return IsBlank(c) || c == '/' || c == '>'; }

bool SameName(std::string_view A, std::string_view B)
{
    return A.size() == B.size()
           && std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
}

// Past "<!DOCTYPE ...>", whose internal subset in "[...]" may hold ">" of its own.
std::size_t SkipDocumentType(std::string_view Doc, std::size_t Lt)
{
    const std::size_t gt = Doc.find('>', Lt);
    const std::size_t bracket = Doc.find('[', Lt);
    if (bracket == None || (gt != None && gt < bracket))
        return gt == None ? None : gt + 1;
    const std::size_t close = Doc.find(']', bracket);
    const std::size_t end = close == None ? None : Doc.find('>', close);
    return end == None ? None : end + 1;
}

// The "<" of the root element, or None.
std::size_t RootStart(std::string_view Doc)
{
    std::size_t p = Doc.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (p < Doc.size() && IsBlank(Doc[p]))
            ++p;
        if (p >= Doc.size() || Doc[p] != '<')
            return None;
        const std::string_view rest = Doc.substr(p);
        std::size_t next = None;
        if (rest.starts_with("<?")) {
            next = Doc.find("?>", p + 2);
            next = next == None ? None : next + 2;
        } else if (rest.starts_with("<!--")) {
            next = Doc.find("-->", p + 4);
            next = next == None ? None : next + 3;
        } else if (rest.starts_with("<!")) {
            next = SkipDocumentType(Doc, p);
        } else {
            return p;
        }
        if (next == None)
            return None;
        p = next;
    }
}

std::string_view NameAt(std::string_view Doc, std::size_t Lt)
{
    std::size_t end = Lt + 1;
    while (end < Doc.size() && !EndsName(Doc[end]))
        ++end;
    return Doc.substr(Lt + 1, end - Lt - 1);
}

std::size_t TrimEnd(std::string_view Doc, std::size_t End)
{
    while (End > 0 && IsTrailingFill(Doc[End - 1]))
        --End;
    return End;
}

} // namespace

std::string_view TKxFormatFastXML::RootElementName(const QByteArray &Data)
{
    const std::string_view doc(Data.constData(), static_cast<std::size_t>(Data.size()));
    const std::size_t root = RootStart(doc);
    return root == None ? std::string_view() : NameAt(doc, root);
}

bool TKxFormatFastXML::EndsBeforeRootCloses(const QByteArray &Data)
{
    const std::string_view doc(Data.constData(), static_cast<std::size_t>(Data.size()));
    const std::size_t root = RootStart(doc);
    const std::string_view name = root == None ? std::string_view() : NameAt(doc, root);
    if (name.empty())
        return false;
    const std::size_t rootGt = doc.find('>', root);
    if (rootGt == None)
        return true;
    if (doc[rootGt - 1] == '/')
        return false;

    // From the end, past what may follow the root: comments and processing instructions.
    std::size_t end = TrimEnd(doc, doc.size());
    for (;;) {
        const std::string_view head = doc.substr(0, end);
        std::size_t start = None;
        if (head.ends_with("-->"))
            start = doc.rfind("<!--", end - 3);
        else if (head.ends_with("?>"))
            start = doc.rfind("<?", end - 2);
        else
            break;
        if (start == None || start <= rootGt)
            return true;
        end = TrimEnd(doc, start);
    }
    if (end <= rootGt + 1 || doc[end - 1] != '>')
        return true;
    const std::size_t lt = doc.rfind('<', end - 1);
    if (lt == None || lt <= rootGt || doc.substr(lt, 2) != "</")
        return true;
    std::string_view closing = doc.substr(lt + 2, end - 1 - (lt + 2));
    while (!closing.empty() && IsBlank(closing.back()))
        closing.remove_suffix(1);
    return !SameName(closing, name);
}

void NoteXmlDocument(const QByteArray &Data, TVectorSink &Layer, std::string_view Root, const QString &Kind,
                     const QString &Empty)
{
    if (TKxFormatFastXML::EndsBeforeRootCloses(Data))
        Layer.NoteEndsEarly();
    if (!Layer.Markers().empty() || !Layer.Vectors().empty())
        return;
    if (!SameName(TKxFormatFastXML::RootElementName(Data), Root))
        Layer.NoteWhyNothing(QCoreApplication::translate("FileReaders", "it is not %1").arg(Kind));
    else
        Layer.NoteWhyNothing(Empty);
}
