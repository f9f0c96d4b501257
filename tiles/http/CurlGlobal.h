#pragma once

// libcurl's global state must be set up once, before any thread creates a handle;
// curl_global_init itself is not safe to race. Every session calls this first, so no
// caller has to remember it. The state is kept until the process ends: tearing it down
// while a worker might still hold a handle would be worse than the few bytes it keeps.
void EnsureCurlGlobalInit();
