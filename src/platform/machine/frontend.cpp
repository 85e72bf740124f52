/*
 * Holds one unowned pointer to the front-end in use, null until set.
 */
#include "platform/machine/frontend.h"

namespace {
Frontend* installed = nullptr;
}

void set_frontend(Frontend* fe) { installed = fe; }
Frontend* current_frontend() { return installed; }
