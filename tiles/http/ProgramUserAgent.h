#pragma once

#include <QString>

// "Torvix/<version>": public tile servers ask every client to name itself and its version,
// so that a misbehaving release can be told apart and contacted.
QString ProgramUserAgent();
