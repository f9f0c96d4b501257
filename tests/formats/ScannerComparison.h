#pragma once

#include "KxFormatFastXML.h"
#include "ReferenceFastXML.h"

#include <QByteArray>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

// Walks one document with both scanners, taking the text after a tag whenever the next
// bit of Pattern says so, and describes the first difference in anything a reader can
// see; empty when there is none.
inline std::string CompareScanners(const QByteArray &Document, std::uint64_t Pattern)
{
    static constexpr std::string_view Keys[] = {"lat", "LON", "id", "ref", "", "a", "x y", "a@b", "@", ",", "n,0002"};
    TKxFormatFastXML fast;
    TReferenceFastXML reference;
    fast.SetStream(Document);
    reference.SetStream(Document);
    for (int tag = 0; tag < 100000; ++tag) {
        std::string_view fastName, referenceName;
        const bool fastFound = fast.GetTag(fastName);
        const bool referenceFound = reference.GetTag(referenceName);
        const std::string at = "tag " + std::to_string(tag) + ": ";
        if (fastFound != referenceFound || fastName != referenceName)
            return at + "name \"" + std::string(fastName) + "\" instead of \"" + std::string(referenceName) + "\"";
        if (fast.PropertyNames() != reference.PropertyNames() || fast.PropertyValues() != reference.PropertyValues())
            return at + "index " + fast.PropertyNames() + " instead of " + reference.PropertyNames();
        for (std::string_view key : Keys)
            if (fast.HasAttribute(key) != reference.HasAttribute(key) || fast.GetAttr(key) != reference.GetAttr(key))
                return at + "attribute \"" + std::string(key) + "\"";
        // All keys at once, and the plain ones alone, as the readers fetch them; the answers
        // one at a time were just checked against the reference.
        for (const std::size_t count : {std::size(Keys), std::size_t{4}}) {
            std::string_view values[std::size(Keys)];
            const std::uint32_t found = fast.GetAttrs(Keys, values, count);
            for (std::size_t i = 0; i < count; ++i)
                if (((found >> i & 1) != 0) != fast.HasAttribute(Keys[i]) || values[i] != fast.GetAttr(Keys[i]))
                    return at + "attribute \"" + std::string(Keys[i]) + "\" fetched with others";
        }
        if ((Pattern >> (tag % 64)) & 1) {
            if (fast.GetValue() != reference.GetValue())
                return at + "text \"" + std::string(fast.GetValue()) + "\"";
        }
        if (!fastFound)
            return fast.GetValue() == reference.GetValue() ? std::string() : at + "text after the end";
    }
    return {};
}
