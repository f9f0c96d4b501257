#include "InstallPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

// The program finds its translations from its own folder, installed under a prefix or run
// from the build tree, wherever either was moved.
TEST(InstallPaths, TranslationsAreFoundBesideTheInstalledOrTheBuiltProgram)
{
    QTemporaryDir Root;
    ASSERT_TRUE(Root.isValid());
    const QDir Dir(Root.path());
    struct TCase {
        const char *Program;
        const char *Translations; // made before asking; nullptr: none anywhere
        const char *Expected;
    };
    const TCase Cases[] = {
        {"usr/bin", "usr/share/torvix/translations", "usr/share/torvix/translations"},
        {"opt/x/bin", "opt/x/share/torvix/translations", "opt/x/share/torvix/translations"},
        {"build/app", "build/translations", "build/translations"},
        // Nothing there yet: the installed place, where a message would say it looked.
        {"home/bin", nullptr, "home/share/torvix/translations"},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Program);
        ASSERT_TRUE(Dir.mkpath(QString::fromLatin1(Case.Program)));
        if (Case.Translations) {
            ASSERT_TRUE(Dir.mkpath(QString::fromLatin1(Case.Translations)));
        }
        EXPECT_EQ(TranslationsFolder(Dir.filePath(QString::fromLatin1(Case.Program))),
                  Dir.filePath(QString::fromLatin1(Case.Expected)));
    }
}
