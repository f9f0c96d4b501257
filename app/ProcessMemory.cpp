/*
 * Reads the program's and the system's memory figures from Linux's /proc files, answering 0
 * whenever a file or field cannot be read.
 */
#include "ProcessMemory.h"

#include <QFile>
#include <QList>

#include <unistd.h>

long ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 25000 pages of 4096 bytes give 102400000.
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

long long AvailableMemoryBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (line.startsWith("MemAvailable:")) {
            // "MemAvailable:   2048 kB" splits into three fields, and 2048 becomes 2097152 bytes.
            const QList<QByteArray> fields = line.simplified().split(' ');
            return fields.size() > 1 ? fields[1].toLongLong() * 1024 : 0; // given in kB
        }
    }
    return 0;
}
