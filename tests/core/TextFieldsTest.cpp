/*
 * Checks the 1-based field extraction and field counting of TextFields on small strings. Each
 * parameter case gives a text, its delimiter characters, a field number and the field expected
 * back.
 */
#include "TextFields.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char *text;
    const char *delimiters;
    int n;
    const char *expected;
};

class ExtractFieldCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExtractFieldCases, GivesTheNthField)
{
    const FieldCase &c = GetParam();
    EXPECT_EQ(ExtractField(c.n, QString::fromUtf8(c.text), QString::fromUtf8(c.delimiters)),
              QString::fromUtf8(c.expected))
        << "field " << c.n << " of '" << c.text << "'";
}

// Adjacent delimiters make an empty field that still counts, so "a,,b" has "b" as field 3. A field
// number of 0 or past the last field gives an empty string. Every character of the delimiter
// string splits, so "a:b/c" with ":/" has "c" as field 3.
INSTANTIATE_TEST_SUITE_P(
    Lists, ExtractFieldCases,
    ::testing::Values(FieldCase{"a,b,c", ",", 1, "a"}, FieldCase{"a,b,c", ",", 2, "b"},
                      FieldCase{"a,b,c", ",", 3, "c"}, FieldCase{"a,b,c", ",", 4, ""},
                      FieldCase{"a,,b", ",", 3, "b"}, FieldCase{"a,,b", ",", 2, ""},
                      FieldCase{"", ",", 1, ""}, FieldCase{",a", ",", 1, ""}, FieldCase{",a", ",", 2, "a"},
                      FieldCase{"a,b,c", ",", 0, ""}, FieldCase{"t1,t2,t3,t4", ",", 4, "t4"},
                      // several delimiter characters, as the tile store splits its pseudo-URLs
                      FieldCase{"mbtiles:map:12/2257/1387", ":", 2, "map"},
                      FieldCase{"12/2257/1387", "/", 3, "1387"}, FieldCase{"a:b/c", ":/", 3, "c"},
                      FieldCase{"Žilina,Košice", ",", 2, "Košice"}));

TEST(FieldCount, CountsDelimitersPlusOne)
{
    // An empty text has no fields at all, not one empty field.
    EXPECT_EQ(FieldCount(u"", u","), 0);
    EXPECT_EQ(FieldCount(u"a", u","), 1);
    EXPECT_EQ(FieldCount(u"a,b,c", u","), 3);
    EXPECT_EQ(FieldCount(u"t1,t2,t3,t4", u","), 4);
    // Each delimiter adds a field even when all fields are empty: two commas give 3.
    EXPECT_EQ(FieldCount(u",,", u","), 3);
}

} // namespace
