// Interim: filled in by the reader work.
#include "KxFormatFastXML.h"
