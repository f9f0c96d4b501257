#pragma once

#include <QString>

// The texts that are looked up each time they are used, instead of living in a window.
enum class TProgramText { SearchPlaceholder, UpdateCheckFailed, UpdateLatest, UpdateFound, UpdateDownloadFailed };

inline QString ProgramText(TProgramText Text)
{
    switch (Text) {
    case TProgramText::SearchPlaceholder: return QStringLiteral("Search city, street, object");
    case TProgramText::UpdateCheckFailed: return QStringLiteral("Error when checking new version. Please, try again later.");
    case TProgramText::UpdateLatest: return QStringLiteral("You are using the latest version of Torvix.");
    case TProgramText::UpdateFound: return QStringLiteral("Found new version %s. Do you want to upgrade?");
    case TProgramText::UpdateDownloadFailed: return QStringLiteral("Downloading failed");
    }
    return {};
}
