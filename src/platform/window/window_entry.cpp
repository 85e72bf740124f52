// The window module's entry points, the only names it exports (the module is
// built with hidden visibility): the program finds them with dlsym.
#include <type_traits>

#include "platform/window/frontend_window.h"

extern "C" {

__attribute__((visibility("default"))) extern const char* const kegwise_window_version;
const char* const kegwise_window_version = KEGWISE_VERSION;

__attribute__((visibility("default"))) Frontend* kegwise_window_open(const WindowOptions* options, std::string* error) {
    return make_window_frontend(*options, *error).release();
}

}

static_assert(std::is_same_v<decltype(&kegwise_window_open), WindowModuleOpen>);
