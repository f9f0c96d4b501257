// The translations are complete: lupdate run over today's sources into a copy of the .ts
// files finds nothing new, nothing gone and nothing unfinished, and every translation keeps
// its source's placeholders and accelerator.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Each language needs a translations/torvix_<language>.ts file in the sources.
const QStringList TranslatedLanguages{QStringLiteral("cs"), QStringLiteral("de"), QStringLiteral("ru"),
                                      QStringLiteral("sk"), QStringLiteral("uk")};

// One message of a .ts file. Context comes from the nearest <name> element read before the
// message.
struct TTsMessage {
    QString Context;
    QString Source;
    QString Type; // "unfinished", "obsolete", "vanished" or empty
    QStringList Translations; // one, or one per plural form
};

// Walks the file's start elements. A <name> element sets the context for the messages after it.
// Each <message> collects its <source> and its <translation>, and any other child element is
// skipped. On malformed XML the reader reports atEnd, and the messages read so far are returned.
QList<TTsMessage> ReadTs(const QByteArray &Xml)
{
    QList<TTsMessage> messages;
    QXmlStreamReader xml(Xml);
    QString context;
    while (!xml.atEnd()) {
        // readNextStartElement returns false at end elements and text, which the loop simply
        // passes over.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TTsMessage message{context, {}, {}, {}};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    // IncludeChildElements keeps the text of any markup inside the source, where
                    // the default mode would raise an error.
                    message.Source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else if (xml.name() == QLatin1String("translation")) {
                    message.Type = xml.attributes().value(QLatin1String("type")).toString();
                    bool numerus = false;
                    QString text;
                    // readElementText on a numerusform consumes its own end element. Only the
                    // translation's end element therefore stops this loop.
                    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                        // Each plural form becomes its own translation, so every form is checked
                        // separately.
                        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                            numerus = true;
                            message.Translations << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        } else if (xml.isCharacters()) {
                            text += xml.text();
                        }
                    }
                    // For a plain translation the collected text, possibly empty, is its one
                    // entry. The whitespace collected between plural forms is dropped.
                    if (!numerus)
                        message.Translations << text;
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        }
    }
    return messages;
}

// The placeholders (%1, %L2, %n, %s) in order of their numbers, and whether a single "&"
// marks an accelerator ("&&" is a plain ampersand).
QString Markers(const QString &Text)
{
    QStringList found;
    // Matches "%" with an optional "L" and then digits, "n" or "s". "%L2" therefore counts as
    // itself and not as "%2".
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+|n|s)"));
    for (auto it = placeholder.globalMatch(Text); it.hasNext();)
        found << it.next().captured(0);
    // Sorting makes the order in the text irrelevant. "Open %1 of %2" and "%2 von %1 öffnen" both
    // give "%1 %2".
    std::sort(found.begin(), found.end());
    QString plain = Text;
    // "Cache && offline" has no accelerator once "&&" is removed, while "&Save" yields " &" at the
    // end.
    plain.remove(QStringLiteral("&&"));
    return found.join(u' ') + (plain.contains(u'&') ? QStringLiteral(" &") : QString());
}

// Reports one line for a message that lupdate marked with any type. It adds one line for each
// translation that is empty or whose markers differ from the source's. Each line names the context
// and the source text.
QStringList Problems(const QList<TTsMessage> &Messages)
{
    QStringList problems;
    for (const TTsMessage &m : Messages) {
        const QString where = m.Context + QStringLiteral(" \"") + m.Source + u'"';
        if (!m.Type.isEmpty())
            problems << m.Type + u' ' + where;
        for (const QString &translation : m.Translations) {
            if (translation.isEmpty())
                problems << QStringLiteral("empty ") + where;
            else if (Markers(translation) != Markers(m.Source))
                problems << QStringLiteral("placeholders differ ") + where + QStringLiteral(" -> ") + translation;
        }
    }
    return problems;
}

// Each case holds one message, and the count of problems tells which rule fired. A translation
// that is present but marked "unfinished" or "vanished" still counts once.
TEST(TranslationFiles, TheCheckFindsWhatATranslatorCanGetWrong)
{
    // The type attribute is written only when one is given. An empty Type therefore yields a
    // translation with no type at all.
    const auto ts = [](const char *Source, const char *Translation, const char *Type = "") {
        return ReadTs(QByteArray("<TS><context><name>C</name><message><source>") + Source +
                      "</source><translation" + (*Type ? QByteArray(" type=\"") + Type + "\"" : QByteArray()) + ">" +
                      Translation + "</translation></message></context></TS>");
    };
    EXPECT_TRUE(Problems(ts("Open %1 of %2", "%2 von %1 öffnen")).isEmpty());
    // "&amp;&amp;" is decoded by the XML reader to "&&", a plain ampersand, on both sides.
    EXPECT_TRUE(Problems(ts("Cache &amp;&amp; offline", "Cache &amp;&amp; offline")).isEmpty());
    EXPECT_TRUE(Problems(ts("&amp;Save", "&amp;Speichern")).isEmpty());
    EXPECT_EQ(Problems(ts("Open %1", "Öffnen")).size(), 1);
    EXPECT_EQ(Problems(ts("Open", "%1 öffnen")).size(), 1);
    // "%s" and "%1" are different markers, even though each takes one argument.
    EXPECT_EQ(Problems(ts("New version %s", "Neue Version %1")).size(), 1);
    EXPECT_EQ(Problems(ts("&amp;Save", "Speichern")).size(), 1);
    EXPECT_EQ(Problems(ts("Open", "")).size(), 1);
    EXPECT_EQ(Problems(ts("Open", "Öffnen", "unfinished")).size(), 1);
    EXPECT_EQ(Problems(ts("Open", "Öffnen", "vanished")).size(), 1);
    const QList<TTsMessage> plural = ReadTs("<TS><context><name>C</name><message numerus=\"yes\"><source>%n found</source>"
                                            "<translation><numerusform>%n gefunden</numerusform>"
                                            "<numerusform>gefunden</numerusform></translation></message></context></TS>");
    ASSERT_EQ(plural.size(), 1);
    EXPECT_EQ(plural[0].Translations.size(), 2);
    // Only the second form lacks "%n", so the plural message yields exactly one problem.
    EXPECT_EQ(Problems(plural).size(), 1);
}

TEST(TranslationFiles, EveryTextOfTheSourcesIsTranslatedInEveryLanguage)
{
    // lupdate writes into copies, so the checked-in .ts files stay untouched.
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const QDir sources(QStringLiteral(TORVIX_SOURCE_DIR));
    // "-locations none" keeps source positions out of the copies. Only .cpp and .h files in the
    // listed source folders are scanned.
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                          QStringLiteral("-extensions"), QStringLiteral("cpp,h")};
    for (const char *folder : {"core", "geodesy", "formats", "tiles", "engine", "services", "controls", "app"})
        arguments << sources.filePath(QLatin1String(folder));
    arguments << QStringLiteral("-ts");
    for (const QString &language : TranslatedLanguages) {
        const QString name = QStringLiteral("torvix_%1.ts").arg(language);
        // The copy must succeed for every language, or lupdate would create a new, empty file and
        // the check would mean nothing.
        ASSERT_TRUE(QFile::copy(sources.filePath(QStringLiteral("translations/") + name), copy.filePath(name))) << name.toStdString();
        arguments << copy.filePath(name);
    }
    QProcess lupdate;
    lupdate.start(QStringLiteral(TORVIX_LUPDATE), arguments);
    // A timeout of 120 seconds for the whole run over all sources and languages.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    for (const QString &language : TranslatedLanguages) {
        QFile file(copy.filePath(QStringLiteral("torvix_%1.ts").arg(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<TTsMessage> messages = ReadTs(file.readAll());
        // More than 250 messages shows the file was read at all, so an empty problem list is not
        // empty by accident.
        EXPECT_GT(messages.size(), 250) << language.toStdString();
        const QStringList problems = Problems(messages);
        // New texts come back from lupdate marked "unfinished" and removed ones as "obsolete" or
        // "vanished", so both show up here.
        EXPECT_TRUE(problems.isEmpty()) << language.toStdString() << " (run scripts/update-translations.sh):\n"
                                        << problems.join(u'\n').toStdString();
    }
}

} // namespace
