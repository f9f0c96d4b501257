/*
 * Pastes the build's version string literal after the program name at compile time.
 */
#include "ProgramUserAgent.h"

QString ProgramUserAgent()
{
    return QStringLiteral("Torvix/" TORVIX_VERSION);
}
