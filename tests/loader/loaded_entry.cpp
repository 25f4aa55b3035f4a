// The mexFunction that the gateway tests call, forwarded to the entry point
// of the plug-in CONEFRONT_PLUGIN_FILE, loaded on first use: the same tests,
// with every call crossing into the plug-in's DLL and the host's errors
// unwinding back out of it.
#include <cstdio>
#include <cstdlib>

#include "plugin_library.h"

namespace {

testhost::MexFunction loadedEntry()
{
    const loader::Plugin plugin = loader::load(CONEFRONT_PLUGIN_FILE);
    if (plugin.entry == nullptr) {
        std::fprintf(stderr, "cannot load mexFunction from %s (error %lu)\n", CONEFRONT_PLUGIN_FILE,
                     static_cast<unsigned long>(GetLastError()));
        std::exit(2);
    }
    return plugin.entry;
}

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    static const testhost::MexFunction entry = loadedEntry();
    entry(nlhs, plhs, nrhs, prhs);
}
