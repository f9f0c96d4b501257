#pragma once

#include <QString>

class TConfigStore;

// The interface's language: which one a start picks, loading its translations (the program's
// own and Qt's, for its dialogs and buttons) and carrying a change to every open widget.
// Numbers written to files, URLs and the clipboard are untouched: the default locale stays C.

// The system's language (LANG, LC_MESSAGES) when it is one of the program's, else "en".
QString SystemLanguage();
// The first of the languages a locale lists ("sk-SK", "de_AT") that is one of ours, else "en".
QString LanguageOfLocales(const QStringList &UiLanguages);
// The stored choice (Options/Lang), or the system's language when none of ours is stored.
QString StoredLanguage(const TConfigStore &Config);
void StoreLanguage(TConfigStore &Config, const QString &Code);

// The language in use ("en" before any was applied).
QString CurrentLanguage();
// Loads the language's translations and re-sets the texts of every open widget in it.
// False when its translations cannot be loaded: English is then in use.
bool ApplyLanguage(const QString &Code);
