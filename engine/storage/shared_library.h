// A shared library loaded when first needed (dlopen) instead of at start, and kept loaded for the
// rest of the process: what loaded it may use it until the end.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
  public:
    // Loads `file` ("libjpeg.so.62"); `name` ("libjpeg") names it in errors.
    SharedLibrary(const char* file, const char* name);

    // Sets `function` to the library's `symbol`, null when it lacks it; the first symbol missing
    // is the error.
    template <class Function>
    void Find(Function& function, const char* symbol) {
        function = reinterpret_cast<Function>(Symbol(symbol));
        if (function == nullptr && error.empty())
            error = name + " lacks " + symbol;
    }
    // Why the library is not usable; empty when it is.
    const std::string& Error() const { return error; }

  private:
    void* Symbol(const char* symbol) const;

    void* handle = nullptr;
    std::string name;
    std::string error;
};

}  // namespace engine
