// Linked into every test program of the thread sanitizer's build alone
// (GT430_TSAN). Qt 6.4's QProcess starts a program by a clone() that shares
// the test's memory until the program is loaded (CLONE_VM | CLONE_VFORK).
// GCC 12's thread sanitizer takes every clone() for a fork: in that shared
// memory it marks the test itself as a process forked from several threads
// and stops watching the thread that started the program, and the test's
// next thread ends the test ("starting new threads after multi-threaded fork
// is not supported"). A clone() that shares the memory goes straight to the C
// library here, as later versions of the sanitizer pass it; any other goes
// through the sanitizer's own.
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

namespace {

using Clone = int (*)(int (*)(void*), void*, int, void*, ...);

Clone cloneOf(void* library)
{
    return reinterpret_cast<Clone>(dlsym(library, "clone"));
}

}

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) noexcept
{
    va_list rest;
    va_start(rest, arg);
    // What follows is read by the C library only where the flags ask for it.
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    static const Clone sanitizers = cloneOf(RTLD_NEXT);
    static const Clone library = cloneOf(dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD));
    return ((flags & CLONE_VM) != 0 ? library : sanitizers)(fn, stack, flags, arg, parentTid, tls, childTid);
}
