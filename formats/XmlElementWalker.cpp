#include "XmlElementWalker.h"

#include <algorithm>
#include <cstring>

namespace {

// A closing tag is matched against this many open elements at most: further up, a stray
// closing tag would cost time in proportion to the depth, again for every such tag.
constexpr std::size_t MatchWindow = 8;

constexpr std::uint32_t HashSeed = 2166136261u; // FNV-1a

// The local name of a tag ("GX:TRACK" is "TRACK"; the scanner keeps a tab and what follows
// in the name) and its hash, in one pass: this runs for every tag of the document.
std::string_view LocalName(std::string_view Tag, std::uint32_t &Hash)
{
    const char *begin = Tag.data();
    const char *end = begin + Tag.size();
    const char *local = begin;
    std::uint32_t hash = HashSeed;
    for (const char *p = begin; p < end; ++p) {
        const char c = *p;
        if (c == '\t') {
            end = p;
            break;
        }
        if (c == ':') {
            local = p + 1;
            hash = HashSeed;
        } else {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
    }
    Hash = hash;
    return {local, static_cast<std::size_t>(end - local)};
}

bool StartsWith(const char *P, const char *End, std::string_view Text)
{
    return static_cast<std::size_t>(End - P) >= Text.size() && std::memcmp(P, Text.data(), Text.size()) == 0;
}

} // namespace

TXmlElementWalker::TXmlElementWalker(const QByteArray &Data) : FData(Data)
{
    FXml.SetStream(FData);
}

void TXmlElementWalker::Mark(std::uint8_t Kind)
{
    if (!FFrames.empty())
        FFrames.back().Kind = Kind;
}

std::uint8_t TXmlElementWalker::Kind(std::size_t Up) const
{
    return Up < FFrames.size() ? FFrames[FFrames.size() - 1 - Up].Kind : 0;
}

TXmlElementWalker::TEvent TXmlElementWalker::Next()
{
    FTextCollected = false;
    if (FPopBeforeNext) {
        FFrames.pop_back();
        FPopBeforeNext = false;
    }
    if (FSelfClosing || FClosesPending > 0) {
        FSelfClosing = false;
        FName.clear();
        if (FClosesPending > 0)
            --FClosesPending;
        FPopBeforeNext = true;
        return TEvent::End;
    }
    std::string_view tag;
    while (!FAtEnd && FXml.GetTag(tag)) {
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') {
            HandleMarkup(tag);
            continue;
        }
        if (tag[0] != '/') {
            StartElement(tag);
            return TEvent::Start;
        }
        if (CloseElement(tag.substr(1))) {
            FName.clear();
            return TEvent::End;
        }
    }
    // The document ends: whatever is still open is closed here, and was cut short.
    FAtEnd = true;
    if (FFrames.empty())
        return TEvent::Done;
    FEndedEarly = true;
    FPopBeforeNext = true;
    FName.clear();
    return TEvent::End;
}

void TXmlElementWalker::StartElement(std::string_view Tag)
{
    std::uint32_t hash = 0;
    FName.assign(LocalName(Tag, hash));
    FFrames.push_back({hash, 0});
    FSelfClosing = FXml.IsSelfClosing();
}

bool TXmlElementWalker::CloseElement(std::string_view Tag)
{
    std::uint32_t hash = 0;
    LocalName(Tag, hash);
    const std::size_t window = std::min(MatchWindow, FFrames.size());
    for (std::size_t up = 0; up < window; ++up)
        if (FFrames[FFrames.size() - 1 - up].NameHash == hash) {
            // The elements above the match are closed first, each with its own event.
            FClosesPending = up;
            FPopBeforeNext = true;
            return true;
        }
    return false;
}

// Declarations, comments, CDATA between elements and the DOCTYPE: nothing the readers see.
// The scanner ends a tag at its first ">", so a comment or a CDATA section holding one is
// skipped to its true end here.
void TXmlElementWalker::HandleMarkup(std::string_view Tag)
{
    if (Tag.size() >= 4 && Tag.substr(0, 4) == "?XML") {
        const std::string_view encoding = FXml.GetAttr("encoding");
        if (!FEncoding.Declare(encoding) && !FUnknownEncoding)
            FUnknownEncoding.emplace(encoding);
    } else if (Tag.substr(0, 3) == "!--") {
        SkipPast("-->");
    } else if (Tag.substr(0, 8) == "![CDATA[") {
        SkipPast("]]>");
    }
}

// The tag just read ended at a ">": unless that ">" ends Terminator, the scan goes on after
// the next Terminator, or to the end of the document without one.
void TXmlElementWalker::SkipPast(std::string_view Terminator)
{
    const std::size_t pos = FXml.Position();
    const char *data = FData.constData();
    if (pos >= Terminator.size() && std::memcmp(data + pos - Terminator.size(), Terminator.data(), Terminator.size()) == 0)
        return;
    const std::string_view rest(data + pos, static_cast<std::size_t>(FData.size()) - pos);
    const std::size_t found = rest.find(Terminator);
    FXml.SeekTo(found == std::string_view::npos ? static_cast<std::size_t>(FData.size()) : pos + found + Terminator.size());
}

// Text up to the next tag; a CDATA section or a comment there is not a tag but part of the
// text (or nothing), and the text goes on after it.
void TXmlElementWalker::CollectText()
{
    if (FTextCollected)
        return;
    FTextCollected = true;
    FPieces.clear();
    FText = FSelfClosing ? std::string_view() : FXml.PeekValue();
    const char *end = FData.constData() + FData.size();
    const char *p = FText.data() + FText.size();
    if (FSelfClosing || !StartsWith(p, end, "<!"))
        return; // the usual text: no CDATA, no comment
    FPieces.push_back({FText, false});
    bool moved = false;
    for (;;) {
        std::string_view terminator;
        bool cdata = false;
        if (StartsWith(p, end, "<![CDATA[")) {
            p += 9;
            terminator = "]]>";
            cdata = true;
        } else if (StartsWith(p, end, "<!--")) {
            p += 4;
            terminator = "-->";
        } else {
            break;
        }
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        const std::size_t found = rest.find(terminator);
        const std::size_t length = found == std::string_view::npos ? rest.size() : found;
        if (cdata)
            FPieces.push_back({rest.substr(0, length), true});
        p += found == std::string_view::npos ? length : length + terminator.size();
        const auto *lt = static_cast<const char *>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        const char *textEnd = lt == nullptr ? end : lt;
        FPieces.push_back({std::string_view(p, static_cast<std::size_t>(textEnd - p)), false});
        p = textEnd;
        moved = true;
    }
    if (moved)
        FXml.SeekTo(static_cast<std::size_t>(p - FData.constData()));
}

std::string_view TXmlElementWalker::RawText()
{
    CollectText();
    if (FPieces.empty())
        return FText;
    FTextJoined.clear();
    for (const TPiece &piece : FPieces)
        FTextJoined.append(piece.Bytes);
    return FTextJoined;
}

QString TXmlElementWalker::Text()
{
    CollectText();
    if (FPieces.empty())
        return FEncoding.Decode(FText);
    // A CDATA section's "&" is a character, not the start of an entity.
    FTextJoined.clear();
    for (const TPiece &piece : FPieces) {
        if (!piece.Cdata) {
            FTextJoined.append(piece.Bytes);
            continue;
        }
        for (const char c : piece.Bytes) {
            if (c == '&')
                FTextJoined.append("&amp;");
            else
                FTextJoined.push_back(c);
        }
    }
    return FEncoding.Decode(FTextJoined);
}
