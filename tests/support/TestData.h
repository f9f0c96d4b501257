#pragma once

#include <QString>

// Path of a file in the shared sample folder, e.g. TestDataPath("gpx/route.gpx"); empty
// when the folder is not beside the project (a user's clone).
QString TestDataPath(const QString &relative);

#define REQUIRE_TESTDATA(var, relative)                                                   \
    const QString var = TestDataPath(relative);                                           \
    if (var.isEmpty())                                                                    \
        GTEST_SKIP() << "sample file " << qPrintable(QString(relative))                   \
                     << " not found: the shared test data folder is not beside this clone"
