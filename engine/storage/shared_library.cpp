/*
 * Loads a library with dlopen and looks up its symbols. A failed load is kept as an error text,
 * which later missing symbols do not replace.
 */
#include "engine/storage/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file, const char* libraryName) : name(libraryName) {
    handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = name + " is not installed (" + (why != nullptr ? why : "") + ")";
    }
}

void* SharedLibrary::Symbol(const char* symbol) const {
    // The check matters because glibc takes a null handle as RTLD_DEFAULT and would search the
    // whole program instead.
    return handle != nullptr ? dlsym(handle, symbol) : nullptr;
}

}  // namespace engine
