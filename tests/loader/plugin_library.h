// Loading a plug-in the way a host on Windows does: LoadLibrary, then
// GetProcAddress for its entry point.
#ifndef CONEFRONT_PLUGIN_LIBRARY_H
#define CONEFRONT_PLUGIN_LIBRARY_H

#include <windows.h>

#include "test_host.h"

namespace loader {

struct Plugin {
    HMODULE module = nullptr;
    testhost::MexFunction entry = nullptr; // null when mexFunction is not found
};

// Loads `file` from the folder of the running program (where the build puts
// the plug-ins and the test host they import); module is null on failure.
Plugin load(const char* file);

} // namespace loader

#endif
