/*
 * Defines the one shared Settings object with its starting values.
 */
#include "state/settings.h"

// Values go by position: three empty texts, then the numbers in the struct's order, so a field
// inserted there shifts them.
Settings settings = {{}, {}, {}, 1, 15, 9, 6, 65, 33, 37, 1};
