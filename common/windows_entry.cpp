// Windows loader entry of a plug-in: the plug-in starts no threads and keeps
// no per-thread state, so it asks not to be told of thread attach and detach.
#ifdef _WIN32
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
#endif
