// Interim: filled in by the reader work.
#include "KxFormatNMEA.h"
