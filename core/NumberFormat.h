#pragma once

#include <QString>

// Numbers written to URLs, files and the clipboard: "." as decimal separator, the general
// format with up to 15 significant digits, exponents written as "1E-5" / "1E20".
QString FormatGeneral(double value);
