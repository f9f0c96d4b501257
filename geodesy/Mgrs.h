#pragma once

#include "Utm.h"

#include <optional>
#include <string>
#include <string_view>

// The Military Grid Reference System over the UTM grid of WGS 84: zone and band, two
// letters naming the 100 km square, then as many digits of easting as of northing within
// the square ("33UXP5676934965" is 1 m). Letters follow the current (AA) lettering.

// The reference of a grid position to the metre (five digits each, cut, not rounded, as
// a reference names the square a point lies in); empty where the grid has no square.
std::string MgrsText(const TUtmPosition &Utm);

enum class TMgrsRead { NotMgrs, Invalid, Read };

// Reads a reference written without or with spaces ("33U XP 56769 34965"); the result is
// the south-west corner of the square the digits name. Invalid: it has the form but names
// no square (a letter outside the zone's set, a band that the northing cannot reach).
TMgrsRead ReadMgrs(std::string_view Text, TUtmPosition &Utm);
