#pragma once

#include <QString>

#include <functional>
#include <optional>

class TKxFormatElevation;

// Loads the elevation grid that start-up finds. Start-up always goes on; the result is the
// message to show when the grid cannot serve, none when it loaded.
std::optional<QString> LoadStartupGrid(TKxFormatElevation &Grid, const QString &FileName);

// Runs Load and turns whatever it throws into the grid's message for FileName: the
// reader's own sentence, or the same sentence for failures that are not the reader's
// (no memory for a huge file, any other exception).
std::optional<QString> GridLoadFailure(const QString &FileName, const std::function<void()> &Load);
