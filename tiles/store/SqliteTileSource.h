#pragma once

#include "ElevationTileSource.h"
#include "SqliteHandles.h"

#include <QByteArray>
#include <QString>

// Elevation tiles kept in an SQLite file: a table whose text column names the tile
// ("N48E017") and whose blob column holds the tile's bytes. The table is found by its columns;
// the file is only read.
class TSqliteTileSource : public TElevationTileSource {
public:
    explicit TSqliteTileSource(QString FileName);

    // Whether the file starts as an SQLite database does.
    static bool LooksLikeDatabase(const QString &FileName);

    std::vector<TElevationTileEntry> List() override;
    void Read(std::size_t Index, std::vector<char> &Bytes) override;

private:
    void Open();
    bool FindTileTable();
    [[noreturn]] void Fail(const QString &Reason) const;

    QString FFileName;
    QByteArray FTable, FNameColumn, FBytesColumn; // quoted for SQL
    std::vector<QByteArray> FKeys;                 // the stored names, as UTF-8, per listed entry
    TSqliteConnection FDb;
    TSqliteStatement FRead;
};
