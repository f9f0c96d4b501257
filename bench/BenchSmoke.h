#pragma once

// Every benchmark also runs as a smoke run: TORVIX_BENCH_SMOKE=1 makes it run once on tiny
// inputs, so that CI finds one that hangs or crashes at once. The figures of a smoke run
// mean nothing and nobody judges them.

#include <cstdlib>
#include <cstring>

inline bool SmokeRun()
{
    const char *value = std::getenv("TORVIX_BENCH_SMOKE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Full for a measurement, Smoke for a smoke run.
template <typename T>
T BenchSize(T Full, T Smoke)
{
    return SmokeRun() ? Smoke : Full;
}
