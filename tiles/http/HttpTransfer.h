#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

// Blocking transfers for tile workers and the main thread's service requests. Each call
// opens its own session (no connection outlives it), takes the proxy from the
// process-wide settings and sends UserAgent (none when empty). A call returns true when
// a response came back, whatever its HTTP status, and then reports the status through
// StatusCode when given. On false (no connection, time-out, broken transfer) the list or
// stream is left exactly as it was. Network failures never throw.

// GET; replaces Lines with the body's lines, decoded by its byte-order mark or as UTF-8.
bool HttpGetText(const QString &URL, QStringList &Lines, const QString &UserAgent, int *StatusCode = nullptr);

// GET; writes the body over Stream from its start without truncating it, so bytes past
// the body's length stay. False as well when Stream cannot take the bytes.
bool HttpGetStream(const QString &URL, QIODevice &Stream, const QString &UserAgent, int *StatusCode = nullptr);

// POST of FormText as UTF-8, as "application/x-www-form-urlencoded"; appends the body at
// Stream's current position. False as well when Stream cannot take the bytes.
bool HttpPostForm(const QString &URL, const QString &FormText, QIODevice &Stream, const QString &UserAgent,
                  int *StatusCode = nullptr);
