#include "plugin_library.h"

#include <string>

namespace loader {

Plugin load(const char* file)
{
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    std::string path(program, length);
    path.erase(path.find_last_of("\\/") + 1);
    path += file;

    Plugin plugin;
    plugin.module = LoadLibraryA(path.c_str());
    if (plugin.module != nullptr) {
        // GetProcAddress returns a generic function pointer; mexFunction's
        // type is the one the host calls it with.
        plugin.entry = reinterpret_cast<testhost::MexFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(plugin.module, "mexFunction")));
    }
    return plugin;
}

} // namespace loader
