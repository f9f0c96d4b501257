/*
 * Reads elevation tiles from an SQLite file opened read only. List opens the file once, takes the
 * first table in sqlite_master's rowid order that has both a text column and a blob or untyped
 * column, and lists every row's name and byte length. It also prepares the single-row read that
 * Read runs by index into the names it kept, so Read works only after List. Calling List again
 * finds the table anew and rebuilds the names.
 */
#include "SqliteTileSource.h"

#include "HgtTile.h"
#include "KxError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
// Identifiers come from the file: quoted, never trusted.
QByteArray QuoteIdentifier(const QByteArray &Name)
{
    QByteArray quoted = Name;
    // Doubling each quote keeps the name a single identifier: a"b becomes "a""b".
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QByteArray ColumnText(sqlite3_stmt *Statement, int Column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(Statement, Column));
    // The byte count is taken after sqlite3_column_text, so it is the length of the text form; a
    // NULL value gives a null QByteArray.
    return text != nullptr ? QByteArray(text, sqlite3_column_bytes(Statement, Column)) : QByteArray();
}

// SQLite's own rule for a declared type of text affinity.
bool TextType(const QByteArray &Type)
{
    // For example, "VARCHAR(20)" and "text" both count as text.
    const QByteArray upper = Type.toUpper();
    return upper.contains("CHAR") || upper.contains("CLOB") || upper.contains("TEXT");
}

bool BlobType(const QByteArray &Type)
{
    // A column declared without a type has blob affinity, so it counts as well.
    return Type.isEmpty() || Type.toUpper().contains("BLOB");
}
} // namespace

TSqliteTileSource::TSqliteTileSource(QString FileName) : FFileName(std::move(FileName)) {}

bool TSqliteTileSource::LooksLikeDatabase(const QString &FileName)
{
    QFile file(FileName);
    if (!QFileInfo(FileName).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The 15 letters and the literal's terminating zero make the 16-byte header; a shorter file
    // reads fewer bytes and fails the compare.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

void TSqliteTileSource::Fail(const QString &Reason) const
{
    throw EKxError(QStringLiteral("%1: %2").arg(QFileInfo(FFileName).fileName(), Reason));
}

void TSqliteTileSource::Open()
{
    if (FDb)
        return;
    // A pipe or a device would block the open or feed it endless bytes.
    if (!QFileInfo(FFileName).isFile())
        Fail(QStringLiteral("not a file"));
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(FFileName).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Taken even on failure: the handle SQLite returns with an error still has to be closed.
    FDb.reset(raw);
    if (rc != SQLITE_OK)
        Fail(QStringLiteral("cannot be opened"));
}

bool TSqliteTileSource::FindTileTable()
{
    TSqliteStatement tables(PrepareStatement(FDb.get(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    TSqliteStatement columns(PrepareStatement(FDb.get(), "SELECT name, type FROM pragma_table_info(?1)"));
    // Preparing fails on a file that is not a database, since even sqlite_master cannot be read.
    if (!tables || !columns)
        Fail(QStringLiteral("not an SQLite database"));
    while (sqlite3_step(tables.get()) == SQLITE_ROW) {
        const QByteArray table = ColumnText(tables.get(), 0);
        sqlite3_reset(columns.get());
        // SQLITE_TRANSIENT makes SQLite copy the name, which goes out of scope with this
        // iteration.
        sqlite3_bind_text(columns.get(), 1, table.constData(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        QByteArray nameColumn, bytesColumn;
        while (sqlite3_step(columns.get()) == SQLITE_ROW) {
            const QByteArray column = ColumnText(columns.get(), 0);
            const QByteArray type = ColumnText(columns.get(), 1);
            // The first text column names the tile, and the first later blob or untyped column
            // holds the bytes; a table (id INTEGER, data BLOB) has no name column and is passed
            // over.
            if (nameColumn.isNull() && TextType(type))
                nameColumn = column;
            else if (bytesColumn.isNull() && BlobType(type))
                bytesColumn = column;
        }
        if (!nameColumn.isNull() && !bytesColumn.isNull()) {
            FTable = QuoteIdentifier(table);
            FNameColumn = QuoteIdentifier(nameColumn);
            FBytesColumn = QuoteIdentifier(bytesColumn);
            return true;
        }
    }
    return false;
}

std::vector<TElevationTileEntry> TSqliteTileSource::List()
{
    Open();
    if (!FindTileTable())
        Fail(QStringLiteral("no table of tile names and tile bytes"));
    // length() of a blob reads the row's header only, not the tile.
    const QByteArray listSql = "SELECT " + FNameColumn + ", length(" + FBytesColumn + ") FROM " + FTable;
    TSqliteStatement list(PrepareStatement(FDb.get(), listSql.constData()));
    // Prepared here, so Read has no statement until List has found the table.
    FRead = PrepareStatement(FDb.get(),
                             ("SELECT " + FBytesColumn + " FROM " + FTable + " WHERE " + FNameColumn + " = ?1 LIMIT 1").constData());
    if (!list || !FRead)
        Fail(QStringLiteral("the tile table cannot be read"));
    std::vector<TElevationTileEntry> entries;
    // Cleared so that each index in FKeys matches the entry at the same index.
    FKeys.clear();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
        if (entries.size() >= MaxEntries)
            Fail(QStringLiteral("more than %1 rows").arg(MaxEntries));
        const QByteArray key = ColumnText(list.get(), 0);
        const QString name = QString::fromUtf8(key);
        entries.push_back({name, name, sqlite3_column_int64(list.get(), 1)});
        FKeys.push_back(key);
    }
    // A loop that stops on an error instead of SQLITE_DONE fails the whole listing.
    if (rc != SQLITE_DONE)
        Fail(QStringLiteral("the tile table cannot be read"));
    return entries;
}

void TSqliteTileSource::Read(std::size_t Index, std::vector<char> &Bytes)
{
    if (!FRead || Index >= FKeys.size())
        throw EKxError(QStringLiteral("no such tile"));
    sqlite3_stmt *read = FRead.get();
    // Resets any earlier step, so the statement can be rebound.
    sqlite3_reset(read);
    const QByteArray &key = FKeys[Index];
    sqlite3_bind_text(read, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(read) != SQLITE_ROW)
        throw EKxError(QStringLiteral("cannot be read"));
    const void *blob = sqlite3_column_blob(read, 0);
    const int size = sqlite3_column_bytes(read, 0);
    // Refuses a blob larger than THgtTile::BytesFor(THgtTile::Samples1) before any bytes are
    // copied.
    if (size > THgtTile::BytesFor(THgtTile::Samples1))
        throw EKxError(QStringLiteral("%1 bytes is the size of no tile").arg(size));
    const auto *begin = static_cast<const char *>(blob);
    // A NULL or zero-length blob has a null pointer and gives empty bytes.
    Bytes.assign(begin, begin + (blob != nullptr ? size : 0));
    // Resets the statement again, so it does not stay open on the row after the copy.
    sqlite3_reset(read);
}
