#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

class TVectorSink;

enum class TParsingType : std::uint8_t { nmeaptGPGGA, nmeaptGPRMC };

// The reader's current position fix. Fields keep their value until a later sentence
// sets them again, so a fix carries the altitude of the latest GGA sentence.
struct TNMEARecord {
    std::int32_t QualityIndicator = 0; // 2 = valid fix
    float Lat = 0;
    float Lon = 0;
    float Ele = 0;
    double DateTime = 0; // days since 1899-12-30, 0 = none
    // The time fields as written (hhmmss.ss read as one number; -1 = none): of the RMC
    // sentence of the fix, and of the GGA sentence that gave Ele. Receivers send the
    // sentences of one fix in either order; equal clocks pair them.
    double Clock = -1;
    double EleClock = -1;
};

// Scans an NMEA 0183 log byte by byte. Only RMC (position, time, date) and GGA (altitude)
// sentences of the GP and GN talkers are read; a sentence ends at its field count, not
// at its line end, and checksums are not verified.
class TKxFormatNMEA {
public:
    // The bytes must outlive the reader.
    void SetStream(const QByteArray &Stream);
    // True when an RMC sentence has been completed and Data holds its fix; false at the
    // end of the bytes (an unfinished sentence is dropped).
    bool GetNextValue();

    TNMEARecord Data;
    // RMC sentences met so far, valid or not.
    std::int32_t RmcSentences = 0;

private:
    void ConsumeByte(char Buffer);
    void EndTagName();
    void EndParam();
    void EndGGAParam();
    bool EndRMCParam();
    void ReadTime();
    void ReadDate();
    bool AtLineStart() const;
    void SkipCommentLine();

    const QByteArray *Stream = nullptr; // not owned
    qsizetype Position = 0;
    std::string TagName; // only its first six bytes: longer names match nothing
    bool ReadingParams = false;
    bool ReadingTagname = false;
    std::int32_t ParamNo = 0;
    std::string LastParam;
    TParsingType LastParsingType = TParsingType::nmeaptGPGGA;
    bool RecordComplete = false;
    // Magnitudes before the hemisphere letter gives their sign.
    float LatMagnitude = 0;
    float LonMagnitude = 0;
    bool TimeValid = false;
    double GgaClock = -1; // of the GGA sentence being read
};

// Fills the layer with one track of the log's valid RMC fixes. A fix takes the altitude of
// the GGA sentence of the same time, whether that comes before or after its RMC sentence;
// without one, the latest altitude.
void ParseNMEA(const QByteArray &Data, TVectorSink &Layer);
