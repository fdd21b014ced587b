#pragma once
// A C library opened when it is first used, instead of at the program's start.
//
// Every shared library the program links is loaded and relocated before main() runs,
// with the libraries it brings itself, even where only one window ever calls it. For a
// C library that only some windows need, the program does not link it: a source file
// defines the functions the client calls (with the library's own prototypes from its
// header) and each one, on its first call, opens the library by its soname and
// forwards to the real function. The callers include the library's header as before.
//
//     QIRO_ONDEMAND_LIBRARY(ZipLibrary, "libzip.so.4")
//     QIRO_ONDEMAND_FORWARD(ZipLibrary, int, zip_close, (zip_t * archive), (archive), -1)
//
// A program or test that links the real library as well still works: the library's
// own functions are looked up in that library's handle, so the definitions here
// forward to the same code. Without the library, a function returns its fallback (a
// failure the caller already handles) and the library's absence is written to stderr
// once.

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>

// The library with a soname, opened once; null when it cannot be loaded.
inline void *OpenOnDemandLibrary(const char *soname)
{
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        std::fprintf(stderr, "%s could not be loaded: %s\n", soname, dlerror());
    return library;
}

// A function of an opened library, or none when the library or the function is missing.
template <typename Function> Function *OnDemandFunction(void *library, const char *name)
{
    return library ? reinterpret_cast<Function *>(dlsym(library, name)) : nullptr;
}

// Defines `accessor()`, the handle of the library with `soname`, opened on the first call
// (thread-safe: a function-local static).
#define QIRO_ONDEMAND_LIBRARY(accessor, soname)                                                              \
    static void *accessor()                                                                                  \
    {                                                                                                        \
        static void *const library = OpenOnDemandLibrary(soname);                                            \
        return library;                                                                                      \
    }

// Defines the C function `name` of the library of `accessor`: resolved once, `fallback`
// returned when the library is missing.
#define QIRO_ONDEMAND_FORWARD(accessor, result, name, params, args, fallback)                                \
    extern "C" result(name) params                                                                           \
    {                                                                                                        \
        static auto *const real = OnDemandFunction<result params>(accessor(), #name);                        \
        if (!real)                                                                                           \
            return fallback;                                                                                 \
        return real args;                                                                                    \
    }

#define QIRO_ONDEMAND_FORWARD_VOID(accessor, name, params, args)                                             \
    extern "C" void(name) params                                                                             \
    {                                                                                                        \
        static auto *const real = OnDemandFunction<void params>(accessor(), #name);                          \
        if (real)                                                                                            \
            real args;                                                                                       \
    }

// A variadic setter or getter that takes exactly one value after its option, of pointer
// size (a long, a 64-bit offset, a data or a function pointer on the 64-bit Linux
// systems the program is built for): the value is passed on as a pointer-sized integer.
#define QIRO_ONDEMAND_FORWARD_VARIADIC(accessor, result, name, Handle, Option, fallback)                     \
    extern "C" result(name)(Handle * handle, Option option, ...)                                             \
    {                                                                                                        \
        static auto *const real = OnDemandFunction<result(Handle *, Option, ...)>(accessor(), #name);        \
        if (!real)                                                                                           \
            return fallback;                                                                                 \
        va_list values;                                                                                      \
        va_start(values, option);                                                                            \
        void *value = va_arg(values, void *);                                                                \
        va_end(values);                                                                                      \
        return real(handle, option, value);                                                                  \
    }
