#pragma once

#include <QString>

// The folder of the program's compiled translations: <prefix>/share/torvix/translations
// beside an installed program, the build's translations folder beside one run from its
// build tree. ProgramFolder is the folder of the executable.
QString TranslationsFolder(const QString &ProgramFolder);
// The same for the running program.
QString TranslationsFolder();
