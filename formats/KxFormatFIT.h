#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class TVectorSink;

// Fills Layer from a FIT file (protocol versions 1 and 2; several FIT files one after
// another are read in turn): every record message with a valid position becomes a track
// point with its time and elevation, one track per session (one when there is none);
// every course point and saved location with a valid position a marker named by its name.
// Developer fields and unknown messages are skipped by their declared sizes; every length
// is checked against the bytes left.
//
// Raises EKxError for a file that is not FIT. A wrong checksum, a file cut short and a
// damaged message (which ends the read) keep what was read, and the user is told.
void ParseFIT(const QByteArray &Data, TVectorSink &Layer);

// The FIT checksum (CRC-16 with the reflected polynomial 0xA001) of Size bytes, continuing
// from Crc.
std::uint16_t FitCrc(const char *Data, std::size_t Size, std::uint16_t Crc = 0);

// Seconds since the FIT epoch (1989-12-31 00:00 UTC) as a date-time value; 0 for the
// values below 0x10000000, which count from a device's power-on, not from the epoch.
double FitTimeToDateTime(std::uint32_t Seconds);
