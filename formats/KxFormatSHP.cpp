// Interim: filled in by the reader work.
#include "KxFormatSHP.h"
