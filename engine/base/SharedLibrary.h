#pragma once

#include <string>

namespace engine {

/// A shared library opened while the program runs, for what the first frames do not need: starting the
/// program then waits neither for it nor for the libraries that it brings. It stays loaded until the program
/// ends.
class SharedLibrary {
public:
    /// Opens `file`, a name that the dynamic loader searches for; `error()` says why when it cannot.
    explicit SharedLibrary(const char* file);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return m_handle != nullptr; }

    /// Sets `function` to the library's function `name`; false, with `error()` saying why, when it has none.
    template <typename Function>
    bool find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

    const std::string& error() const { return m_error; }

private:
    void* symbol(const char* name);

    void* m_handle;
    std::string m_error;
};

} // namespace engine
