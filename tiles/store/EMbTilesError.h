#pragma once

#include <stdexcept>
#include <string>

// A failed look-up or insert in a tile store. Tile tasks catch it and end as not loaded;
// it is never shown to the user, so its text is for developers.
class EMbTilesError : public std::runtime_error {
public:
    explicit EMbTilesError(const std::string &message) : std::runtime_error(message) {}
};
