/*
 * Scans the raw arguments for a help or version request and only then builds a QCoreApplication
 * and a QCommandLineParser to print the matching text and return an exit status. Otherwise it
 * returns nothing, so the normal start-up goes on.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <string_view>

namespace {

// True at the first help or version switch met before "--", so "-- -v" opens a file named "-v"
// instead of printing the version.
bool AsksForInformation(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view Arg(argv[i]);
        if (Arg == "--") // what follows are file names
            return false;
        if (Arg == "-h" || Arg == "-?" || Arg == "--help" || Arg == "--help-all" || Arg == "-v" ||
            Arg == "--version")
            return true;
    }
    return false;
}

} // namespace

std::optional<int> AnswerInformationRequest(int &argc, char **argv)
{
    if (!AsksForInformation(argc, argv))
        return std::nullopt;
    // The core application exists only for this call; the parser's arguments() and translate()
    // need one.
    const QCoreApplication App(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Torvix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVIX_VERSION));

    QCommandLineParser Parser;
    Parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "Desktop map browser."));
    Parser.addPositionalArgument(
        QStringLiteral("files"),
        QCoreApplication::translate("CommandLine",
                                    "Map files to open: GPX, KML, KMZ, GeoJSON, TCX, FIT, OSM, PBF, NMEA, SHP or "
                                    "MBTiles."),
        QStringLiteral("[file...]"));
    Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    // Qt's own options (-platform, -style) are no error here: the window would take them.
    (void)Parser.parse(QCoreApplication::arguments());

    // Version wins when both are asked: "-h -v" prints "Torvix <version>".
    const QString Text = Parser.isSet(Version)
        ? QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
        : Parser.helpText();
    std::fputs(Text.toLocal8Bit().constData(), stdout);
    // A failed flush of standard output gives exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
