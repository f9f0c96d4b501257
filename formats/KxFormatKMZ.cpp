/*
 * Reads a KMZ archive held in memory. libzip opens the bytes read-only, and KmlEntry picks the one
 * KML entry. Unpack inflates that entry in 1 MiB steps, under the limit KmzUnpackLimit derives
 * from its packed size, and ParseKML fills the layer from the result. The archive and its open
 * entry are held by unique_ptr with deleters, so a throw at any step releases them.
 */
#include "KxFormatKMZ.h"

#include <QCoreApplication>

#include "KxError.h"
#include "KxFormatKML.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only from a buffer.
struct TZipCloser {
    void operator()(zip_t *Archive) const { zip_discard(Archive); }
};
struct TZipFileCloser {
    void operator()(zip_file_t *File) const { zip_fclose(File); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
using TZipFile = std::unique_ptr<zip_file_t, TZipFileCloser>;

// Only the letters ignore case: OR-ing 0x20 lowers an ASCII capital, so "A.KML" matches, while the
// dot must be exact.
bool EndsWithKml(std::string_view Name)
{
    if (Name.size() < 4)
        return false;
    const std::string_view tail = Name.substr(Name.size() - 4);
    return tail.size() == 4 && tail[0] == '.' && (tail[1] | 0x20) == 'k' && (tail[2] | 0x20) == 'm'
        && (tail[3] | 0x20) == 'l';
}

// doc.kml, else the first .kml at the root, else the first .kml anywhere.
std::optional<zip_uint64_t> KmlEntry(zip_t *Archive)
{
    const zip_int64_t count = zip_get_num_entries(Archive, 0);
    std::optional<zip_uint64_t> atRoot;
    std::optional<zip_uint64_t> anywhere;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(Archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (raw == nullptr)
            continue;
        const std::string_view name(raw);
        if (!EndsWithKml(name))
            continue;
        const bool root = name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
        // Seven bytes that end in .kml and start with d, o, c in any case can only be doc.kml, so
        // it wins at once over an earlier root entry.
        if (root && name.size() == 7 && (name[0] | 0x20) == 'd' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'c')
            return static_cast<zip_uint64_t>(i);
        if (root && !atRoot)
            atRoot = static_cast<zip_uint64_t>(i);
        if (!anywhere)
            anywhere = static_cast<zip_uint64_t>(i);
    }
    return atRoot ? atRoot : anywhere;
}

EKxError Damaged(const char *Reason)
{
    return EKxError(QCoreApplication::translate("FileReaders", "The KMZ file is damaged: %1.").arg(QString::fromLocal8Bit(Reason)));
}

EKxError TooLarge(std::uint64_t Limit)
{
    return EKxError(
        QCoreApplication::translate("FileReaders", "The KML document in this KMZ file unpacks to more than %1 MB; it is not read.").arg(Limit >> 20));
}

// The entry's bytes as they unpack, never more than the limit. An entry that declares more
// is refused before anything is unpacked; one that declares less is not trusted either:
// the declared size gives no room and ends nothing.
QByteArray Unpack(zip_t *Archive, zip_uint64_t Index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool known = zip_stat_index(Archive, Index, 0, &stat) == 0;
    // Without a stat or a known packed size, packed is 0 and the limit falls to the 64 MiB floor.
    const std::uint64_t packed = known && (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
    const std::uint64_t limit = KmzUnpackLimit(packed);
    if (known && (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit)
        throw TooLarge(limit);
    const TZipFile file(zip_fopen_index(Archive, Index, 0));
    if (!file)
        throw Damaged(zip_strerror(Archive));
    QByteArray out;
    constexpr qsizetype Step = qsizetype{1} << 20;
    for (;;) {
        const qsizetype have = out.size();
        // The buffer grows one step before each read and shrinks to what was read, so it never
        // holds more than the limit plus one step. With a 64 MiB limit, the 65th full step is
        // refused.
        out.resize(have + Step);
        const zip_int64_t read = zip_fread(file.get(), out.data() + have, static_cast<zip_uint64_t>(Step));
        if (read < 0)
            throw Damaged(zip_file_strerror(file.get()));
        out.resize(have + static_cast<qsizetype>(read));
        if (static_cast<std::uint64_t>(out.size()) > limit)
            throw TooLarge(limit);
        if (read == 0)
            return out;
    }
}

} // namespace

std::uint64_t KmzUnpackLimit(std::uint64_t PackedSize)
{
    constexpr std::uint64_t Floor = std::uint64_t{64} << 20;
    constexpr std::uint64_t Ceiling = std::uint64_t{1} << 30;
    // Testing against Ceiling / 100 first keeps PackedSize * 100 from overflowing. For example, 1
    // MiB packed gives 100 MiB, 100 KiB packed gives under 10 MiB and is raised to 64 MiB, and 20
    // MiB packed gives 1 GiB.
    const std::uint64_t scaled = PackedSize > Ceiling / 100 ? Ceiling : PackedSize * 100;
    return std::clamp(scaled, Floor, Ceiling);
}

void ParseKMZ(const QByteArray &Data, TVectorSink &Layer)
{
    zip_error_t error;
    zip_error_init(&error);
    // A freep of 0 leaves Data's buffer with its owner, so Data must outlive the archive; on
    // success the archive owns the source and frees it when discarded.
    zip_source_t *source = zip_source_buffer_create(Data.constData(), static_cast<zip_uint64_t>(Data.size()), 0, &error);
    TZip archive(source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    if (!archive) {
        if (source != nullptr)
            zip_source_free(source);
        zip_error_fini(&error);
        throw EKxError(QCoreApplication::translate("FileReaders", "The file is not a KMZ archive that can be read."));
    }
    zip_error_fini(&error);
    const std::optional<zip_uint64_t> entry = KmlEntry(archive.get());
    if (!entry)
        throw EKxError(QCoreApplication::translate("FileReaders", "The KMZ file holds no KML document."));
    const QByteArray kml = Unpack(archive.get(), *entry);
    ParseKML(kml, Layer);
}
