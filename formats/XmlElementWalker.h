#pragma once

#include "DeclaredEncoding.h"
#include "KxFormatFastXML.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The elements of an XML document one event at a time, on top of the fast tag scanner,
// with what KML and TCX need beyond it: where each element stands in the document (its
// ancestors), names without their namespace prefix, comments skipped whole, and texts that
// may hold CDATA sections. The ancestors live on the heap, a few bytes each, so a document
// nested a million levels deep costs memory in proportion, never stack.
//
// Lenient as the scanner: a closing tag that matches none of the nearest open elements is
// ignored, and one that matches an element further up closes the elements above it too. At
// the end of the document every element still open gets its End event and EndedEarly()
// tells that the document was cut short. No entity other than the predefined ones and
// character references is ever resolved: a DOCTYPE is skipped like a comment.
class TXmlElementWalker {
public:
    enum class TEvent : std::uint8_t { Start, End, Done };

    explicit TXmlElementWalker(const QByteArray &Data);

    // A self-closing element gives its Start and then at once its End.
    TEvent Next();
    // After a Start: the element's local name, upper-cased ("gx:Track" is "TRACK"); empty
    // after an End.
    std::string_view Name() const { return FName; }

    // What the reader made of the element of the last event (0 until it says), and of its
    // ancestors: Kind(1) is the parent's, 0 above the root.
    void Mark(std::uint8_t Kind);
    std::uint8_t Kind(std::size_t Up = 0) const;
    // Elements open, the one of the last event included.
    std::size_t Depth() const { return FFrames.size(); }

    // After a Start: the element's text up to its first child or its end, CDATA sections
    // included. RawText keeps entities as written (for numbers); Text decodes them and the
    // declared encoding.
    std::string_view RawText();
    QString Text();

    bool EndedEarly() const { return FEndedEarly; }
    // The encoding the declaration named when it cannot be decoded (the text is then read
    // as UTF-8).
    const std::optional<std::string> &UnknownEncoding() const { return FUnknownEncoding; }

private:
    struct TFrame {
        std::uint32_t NameHash = 0;
        std::uint8_t Kind = 0;
    };
    struct TPiece {
        std::string_view Bytes;
        bool Cdata = false;
    };

    void HandleMarkup(std::string_view Tag);
    void SkipPast(std::string_view Terminator);
    void StartElement(std::string_view Tag);
    bool CloseElement(std::string_view Tag);
    void CollectText();

    QByteArray FData;
    TKxFormatFastXML FXml;
    std::vector<TFrame> FFrames;
    std::string FName;
    std::size_t FClosesPending = 0; // End events owed before the scan goes on
    bool FPopBeforeNext = false;    // the last event was an End: its element goes first
    bool FSelfClosing = false;
    bool FEndedEarly = false;
    bool FAtEnd = false;

    bool FTextCollected = false;
    std::string_view FText;       // the text up to the next tag
    std::vector<TPiece> FPieces;  // all of it when CDATA or comments follow: FText and the rest
    std::string FTextJoined;

    TDeclaredEncoding FEncoding;
    std::optional<std::string> FUnknownEncoding;
};
