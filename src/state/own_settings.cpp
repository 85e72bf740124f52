/*
 * Defines the one shared object; the struct's member initialisers start each flag as false.
 */
#include "state/own_settings.h"

OwnSettings own_settings;
