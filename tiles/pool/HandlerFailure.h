#pragma once

#include <functional>

enum class TFailureReport { Log, ShowUser };

// Runs Procedure and keeps any exception from travelling further: an event handler or a
// posted request must never end the pool thread or the event loop that runs it. Failures
// are logged; with ShowUser (main thread only), a failure meant for the user (EKxError)
// is shown to the user instead.
void RunGuarded(const std::function<void()> &Procedure, const char *What,
                TFailureReport Report = TFailureReport::Log);
