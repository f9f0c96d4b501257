#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdint>

// A connection of the test's own beside the store under test: sets rows up, ages them,
// and looks at what the store wrote.
class SqliteProbe {
public:
    explicit SqliteProbe(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            FError = sqlite3_errmsg(FDb);
        sqlite3_busy_timeout(FDb, 5000);
    }
    ~SqliteProbe() { sqlite3_close_v2(FDb); }
    SqliteProbe(const SqliteProbe &) = delete;
    SqliteProbe &operator=(const SqliteProbe &) = delete;

    // Empty on success, otherwise SQLite's message.
    QString Exec(const char *sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(FDb, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return {};
        const QString text = QString::fromUtf8(message ? message : "error");
        sqlite3_free(message);
        return text;
    }

    // Every row of the query, its columns joined by "|"; NULL reads as "<null>".
    QStringList Rows(const char *sql)
    {
        QStringList rows;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(FDb, sql, -1, &statement, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(FDb))};
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << columns.join(u'|');
        }
        sqlite3_finalize(statement);
        return rows;
    }

    std::int64_t Count(const char *sql)
    {
        const QStringList rows = Rows(sql);
        return rows.size() == 1 ? rows.front().toLongLong() : -1;
    }

    const QString &OpenError() const { return FError; }

private:
    sqlite3 *FDb = nullptr;
    QString FError;
};
