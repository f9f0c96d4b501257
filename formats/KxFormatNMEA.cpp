#include "KxFormatNMEA.h"

#include <QCoreApplication>

#include "FloatRange.h"
#include "KxError.h"
#include "VectorSink.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

constexpr double SecondsPerDay = 86400.0;

// A whole number of one or more digits; anything else is not a number.
std::optional<int> DigitsValue(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return value;
}

// C-locale number that must use up the whole text, so "12,5" or "1x" are not numbers.
std::optional<double> DecimalValue(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Two-character piece of a field, shorter or empty where the field ends first.
std::string_view Piece(std::string_view field, std::size_t from)
{
    return from < field.size() ? field.substr(from, 2) : std::string_view{};
}

// Days since 1899-12-30 of a proleptic Gregorian date (days-from-civil).
double EncodeDate(int year, int month, int day)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        throw EKxError(QCoreApplication::translate("FileReaders", "Invalid argument to date encode."));
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int unixEpochFromDelphi = 25569;
    return era * 146097 + doe - 719468 + unixEpochFromDelphi;
}

// ddmm.mmmm or dddmm.mmmm: degrees are everything before the two minute digits. The
// minutes keep at most five decimals.
float CoordinateValue(std::string_view field)
{
    const std::size_t dot = field.find('.');
    const std::size_t minutesStart = dot >= 2 ? dot - 2 : 0;
    const std::string_view minutesText = field.substr(minutesStart, dot - minutesStart + 1 + 5);
    const std::optional<double> minutes = DecimalValue(minutesText);
    if (!minutes)
        throw EKxError(QCoreApplication::translate("FileReaders", "'%1' is not a valid floating point value")
                           .arg(QString::fromUtf8(minutesText.data(), qsizetype(minutesText.size()))));
    const std::optional<int> degrees = DigitsValue(field.substr(0, minutesStart));
    if (!degrees)
        return 0;
    return static_cast<float>(*degrees + *minutes / 60.0);
}

bool IsGGA(std::string_view name) { return name == "GPGGA" || name == "GNGGA"; }
bool IsRMC(std::string_view name) { return name == "GPRMC" || name == "GNRMC"; }

} // namespace

void TKxFormatNMEA::SetStream(const QByteArray &Stream)
{
    this->Stream = &Stream;
    Position = 0;
    TagName.reserve(8);
    LastParam.reserve(32);
}

bool TKxFormatNMEA::GetNextValue()
{
    ReadingTagname = false;
    ReadingParams = false;
    TagName.clear();
    LastParam.clear();
    RecordComplete = false;
    if (!Stream)
        return false;
    const qsizetype size = Stream->size();
    while (Position < size) {
        if (AtLineStart() && Stream->at(Position) == '#') {
            SkipCommentLine();
            continue;
        }
        ConsumeByte(Stream->at(Position++));
        if (RecordComplete)
            return true;
    }
    return false;
}

// gpsd writes '#' comment lines, which may hold '$' and commas of their own.
bool TKxFormatNMEA::AtLineStart() const
{
    return Position == 0 || Stream->at(Position - 1) == '\n';
}

void TKxFormatNMEA::SkipCommentLine()
{
    const qsizetype lineEnd = Stream->indexOf('\n', Position);
    Position = lineEnd < 0 ? Stream->size() : lineEnd + 1;
}

void TKxFormatNMEA::ConsumeByte(char Buffer)
{
    if (Buffer == ',') {
        if (ReadingTagname)
            EndTagName();
        else if (ReadingParams)
            EndParam();
        LastParam.clear();
    }
    if (ReadingParams && Buffer != ',')
        LastParam.push_back(Buffer);
    if (ReadingTagname && TagName.size() < 6)
        TagName.push_back(Buffer);
    if (Buffer == '$') {
        ReadingTagname = true;
        TagName.clear();
    }
}

void TKxFormatNMEA::EndTagName()
{
    ReadingTagname = false;
    // Other sentences leave the field count of an unfinished RMC running.
    if (IsGGA(TagName)) {
        LastParsingType = TParsingType::nmeaptGPGGA;
        GgaClock = -1;
    } else if (IsRMC(TagName)) {
        LastParsingType = TParsingType::nmeaptGPRMC;
        ++RmcSentences;
    } else
        return;
    ReadingParams = true;
    ParamNo = 0;
}

void TKxFormatNMEA::EndParam()
{
    if (LastParsingType == TParsingType::nmeaptGPGGA)
        EndGGAParam();
    else
        RecordComplete = EndRMCParam();
    ++ParamNo;
}

void TKxFormatNMEA::EndGGAParam()
{
    constexpr int timeField = 0;
    constexpr int altitudeField = 8;
    if (ParamNo == timeField)
        GgaClock = DecimalValue(LastParam).value_or(-1.0);
    if (ParamNo != altitudeField)
        return;
    Data.EleClock = GgaClock;
    // An altitude that is no finite float ("nan", "inf", 1e39) is as unreadable as text.
    const double altitude = DecimalValue(LastParam).value_or(0.0);
    Data.Ele = NarrowToFloatOr(altitude, 0.0f);
    ReadingParams = false;
}

bool TKxFormatNMEA::EndRMCParam()
{
    switch (ParamNo) {
    case 0:
        ReadTime();
        break;
    case 1:
        Data.QualityIndicator = LastParam == "A" ? 2 : 0;
        break;
    case 2:
        if (LastParam.find('.') != std::string::npos)
            LatMagnitude = CoordinateValue(LastParam);
        Data.Lat = LatMagnitude;
        break;
    case 3:
        Data.Lat = LastParam == "S" ? -LatMagnitude : LatMagnitude;
        break;
    case 4:
        if (LastParam.find('.') != std::string::npos)
            LonMagnitude = CoordinateValue(LastParam);
        Data.Lon = LonMagnitude;
        break;
    case 5:
        Data.Lon = LastParam == "W" ? -LonMagnitude : LonMagnitude;
        break;
    case 8:
        ReadDate();
        break;
    default:
        // The comma after the magnetic variation completes the fix.
        if (ParamNo > 8) {
            ReadingParams = false;
            return true;
        }
    }
    return false;
}

// hhmmss with an optional fraction of a second, which is ignored.
void TKxFormatNMEA::ReadTime()
{
    Data.DateTime = 0;
    TimeValid = false;
    const std::string_view field = LastParam;
    Data.Clock = DecimalValue(field).value_or(-1.0);
    const std::optional<int> hours = DigitsValue(Piece(field, 0));
    const std::optional<int> minutes = DigitsValue(Piece(field, 2));
    const std::optional<int> seconds = DigitsValue(Piece(field, 4));
    if (!hours || !minutes || !seconds)
        return;
    if (*hours > 23 || *minutes > 59 || *seconds > 59)
        throw EKxError(QCoreApplication::translate("FileReaders", "Invalid argument to time encode."));
    Data.DateTime = (*hours * 3600 + *minutes * 60 + *seconds) / SecondsPerDay;
    TimeValid = true;
}

// ddmmyy; the two-digit year pivots at 90.
void TKxFormatNMEA::ReadDate()
{
    const std::string_view field = LastParam;
    const int day = DigitsValue(Piece(field, 0)).value_or(0);
    const int month = DigitsValue(Piece(field, 2)).value_or(0);
    const int yy = DigitsValue(Piece(field, 4)).value_or(0);
    const int year = yy > 90 ? yy + 1900 : yy + 2000;
    // A valid time, not a non-zero one: a fix at midnight keeps its date.
    if (TimeValid && day != 0 && month != 0)
        Data.DateTime += EncodeDate(year, month, day);
}

void ParseNMEA(const QByteArray &Data, TVectorSink &Layer)
{
    Layer.ClearVectors();
    Layer.ClearMarkers();
    TKxFormatNMEA reader;
    reader.SetStream(Data);
    const TNMEARecord &fix = reader.Data;
    // A GGA sentence that follows the RMC sentence of its fix (u-blox receivers send them in
    // that order) gives the point made before it its altitude.
    TMapVectorRecord *last = nullptr;
    double lastClock = -1;
    auto pairLastAltitude = [&] {
        if (last != nullptr && lastClock >= 0 && fix.EleClock == lastClock)
            last->Ele = fix.Ele;
    };
    while (reader.GetNextValue()) {
        Layer.CheckStop();
        pairLastAltitude();
        if (fix.QualityIndicator < 1 || fix.Lon == 0 || fix.Lat == 0 || !std::isfinite(fix.Lon) || !std::isfinite(fix.Lat))
            continue;
        TMapVectorRecord &point = Layer.NewVector(fix.Lon, fix.Lat, false);
        point.Ele = fix.Ele;
        point.Time = fix.DateTime;
        last = &point;
        lastClock = fix.Clock;
    }
    pairLastAltitude();
    if (last == nullptr)
        Layer.NoteWhyNothing(reader.RmcSentences == 0 ? QCoreApplication::translate("FileReaders", "it has no RMC sentences, the ones that give positions")
                                                      : QCoreApplication::translate("FileReaders", "none of its RMC sentences gives a valid position"));
}
