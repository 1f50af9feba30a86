/*
 * Opens a shared library and looks up its symbols, keeping the dlerror text of a failure.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file) : m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle) {
        m_error = dlerror();
    }
}

void* SharedLibrary::symbol(const char* name) {
    // The message from the failed open is kept.
    if (!m_handle) {
        return nullptr;
    }
    void* found = dlsym(m_handle, name);
    if (!found) {
        m_error = dlerror();
    }
    return found;
}

} // namespace engine
