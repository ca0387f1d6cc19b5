/*
 * Joins name and detail before moving the name, because bases are initialised first.
 */
#include "engine/os/java_exception.h"

namespace engine {

JavaException::JavaException(std::string javaClassName, const std::string& detail)
    : std::runtime_error(javaClassName + ": " + detail), javaClass(std::move(javaClassName)) {}

}  // namespace engine
