/*
 * Maps each program text to its translation, looked up in the "ProgramText" context at every call,
 * so the language in force at that moment applies.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The texts that are looked up each time they are used, instead of living in a window.
enum class TProgramText { SearchPlaceholder, UpdateCheckFailed, UpdateLatest, UpdateFound, UpdateDownloadFailed };

inline QString ProgramText(TProgramText Text)
{
    switch (Text) {
    case TProgramText::SearchPlaceholder: return QCoreApplication::translate("ProgramText", "Search city, street, object");
    case TProgramText::UpdateCheckFailed: return QCoreApplication::translate("ProgramText", "Error when checking new version. Please, try again later.");
    case TProgramText::UpdateLatest: return QCoreApplication::translate("ProgramText", "You are using the latest version of Torvix.");
    case TProgramText::UpdateFound: return QCoreApplication::translate("ProgramText", "Found new version %s. Do you want to upgrade?");
    case TProgramText::UpdateDownloadFailed: return QCoreApplication::translate("ProgramText", "Downloading failed");
    }
    // Reached only for a value outside the enumerators, and answers an empty string.
    return {};
}
