#pragma once

#include "MappingWatch.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <optional>

class EKxError;

// The whole content of a file as one byte array for the readers. A regular file is mapped
// read-only: copying a large file into fresh memory costs far more than the parse itself
// on these machines. Anything that cannot be mapped (an empty file, a pipe, a resource) is
// read into memory instead. Data() is valid while this object lives.
//
// A mapped file can still be cut short or fail to deliver a page while it is read; its
// bytes then read as zeros from that page on, on every thread, and Changed() tells that
// they were not the file's.
class TFileBytes {
public:
    // Throws EKxError when the file cannot be opened or read; its sentence leaves the file
    // unnamed, for the caller to name it as it shows files.
    explicit TFileBytes(const QString &FileName);
    ~TFileBytes();
    TFileBytes(const TFileBytes &) = delete;
    TFileBytes &operator=(const TFileBytes &) = delete;

    const QByteArray &Data() const { return FData; }

    // The bytes read since the file was opened were not all the file's: a page could not
    // be read, or the file became shorter than the mapping.
    bool Changed() const;
    // The error that ends a load whose file Changed().
    EKxError ChangedError() const;

private:
    bool Map();
    qint64 CurrentSize() const;

    QFile FFile;
    void *FMapping = nullptr;
    std::size_t FMappingSize = 0;
    std::optional<TMappingWatch> FWatch;
    QByteArray FData;
};
