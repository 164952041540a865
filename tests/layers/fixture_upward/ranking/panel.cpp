// A ranking file that reaches up into the scenes: the check must refuse it.
#include "scenes/sheets.h"
