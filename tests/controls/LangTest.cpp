/*
 * Checks the language flag pictures and the resource catalogue: each of the six language codes
 * loads a 20 x 14 flag. The catalogue lists each folder as a line followed by its entries indented
 * by two spaces, sorted, without Qt's own resources. A missing root fails and leaves the list
 * empty.
 */
#include "KxLang.h"
#include "ResourcePictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(LanguageFlags, AllSixLoadAtTwentyByFourteen)
{
    for (const char *code : {"CZ", "DE", "EN", "RU", "SK", "UA"}) {
        SCOPED_TRACE(code);
        const QPixmap flag = ResourcePicture(QStringLiteral("Lang") + QLatin1String(code));
        ASSERT_FALSE(flag.isNull());
        EXPECT_EQ(flag.size(), QSize(20, 14));
    }
}

// The lines of the folder block that starts at Folder: up to the next folder line.
QStringList FolderBlock(const QStringList &catalogue, const QString &folder)
{
    // The folder has to match a whole line; if it is absent, the result is an empty list.
    const qsizetype start = catalogue.indexOf(folder);
    if (start < 0)
        return {};
    QStringList block;
    // Collects the indented lines after the folder and stops at the first unindented line, which
    // is the next folder.
    for (qsizetype i = start + 1; i < catalogue.size() && catalogue[i].startsWith(QLatin1String("  ")); ++i)
        block.append(catalogue[i]);
    return block;
}

TEST(KxLang, CatalogueListsTheProgramsResourcesByFolder)
{
    const TKxLang lang;
    ASSERT_FALSE(lang.CatalogueFailed());
    const QStringList &catalogue = lang.Catalogue();

    // The fixture folder holds exactly one entry, so any extra or missing entry fails.
    EXPECT_EQ(FolderBlock(catalogue, QStringLiteral("catalogue-fixture")), QStringList{QStringLiteral("  OPEN")});
    const QStringList pictures = FolderBlock(catalogue, QStringLiteral("pictures"));
    EXPECT_TRUE(pictures.contains(QStringLiteral("  LangEN.png")));
    EXPECT_TRUE(std::is_sorted(pictures.begin(), pictures.end()));
    for (const char *qtOwn : {"qt-project.org", "qpdf"}) {
        EXPECT_TRUE(std::none_of(catalogue.begin(), catalogue.end(),
                                 [&](const QString &line) { return line.startsWith(QLatin1String(qtOwn)); }))
            << qtOwn << ": Qt's own resources are not the program's";
    }
}

TEST(KxLang, AMissingRootFailsWithAnEmptyCatalogue)
{
    // Filled beforehand so the test proves a failed build clears what was there.
    QStringList catalogue{QStringLiteral("stale")};
    EXPECT_FALSE(TKxLang::BuildCatalogue(QStringLiteral(":/no-such-folder"), catalogue));
    EXPECT_TRUE(catalogue.isEmpty());
}

} // namespace
