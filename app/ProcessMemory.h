#pragma once

// The program's resident memory in bytes, as the system counts it; 0 when it cannot be read.
long ResidentBytes();

// The memory the system can still give the program without swapping or killing anything
// (MemAvailable), in bytes; 0 when it cannot be read.
long long AvailableMemoryBytes();
