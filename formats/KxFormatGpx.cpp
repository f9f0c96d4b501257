// Interim: filled in by the reader work.
#include "KxFormatGpx.h"
