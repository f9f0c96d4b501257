#pragma once

// The program's resident memory in bytes, as the system counts it; 0 when it cannot be read.
long ResidentBytes();
