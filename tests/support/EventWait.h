#pragma once

#include <chrono>
#include <functional>

// Serves the main thread's event queue (where pool events arrive) until the condition holds
// or the time is up; returns whether it holds. Waits for events rather than spinning.
bool ProcessEventsUntil(const std::function<bool()> &Done,
                        std::chrono::milliseconds Timeout = std::chrono::seconds(10));

inline bool ProcessEventsUntil(const std::function<bool()> &Done, int TimeoutMs)
{
    return ProcessEventsUntil(Done, std::chrono::milliseconds(TimeoutMs));
}

// Runs the main thread's event loop for a while, for checks that something does not happen.
void ProcessEventsFor(std::chrono::milliseconds Period);
