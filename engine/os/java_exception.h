// The error a failed bridge call raises, worded as Java words it; any thread.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// what() reads "java.lang.ClassNotFoundException: com.x.Y": the Java exception class, a colon and
// the detail, so that a caller can log it as it is.
class JavaException : public std::runtime_error {
  public:
    JavaException(std::string javaClass, const std::string& detail);

    // "java.lang.ClassNotFoundException"
    const std::string& JavaClass() const { return javaClass; }

  private:
    std::string javaClass;
};

}  // namespace engine
