// The platform's exception family: every error raised by the stand-ins carries its exact message text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A list index outside the list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A typed registry read of a value of another type, or a failed registry write.
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// A failed operating-system call, carrying the system error code.
class EOSError : public Exception {
 public:
  EOSError(const std::string& message, uint32_t code) : Exception(message), ErrorCode(code) {}
  uint32_t ErrorCode;
};

// Outside input that could not be read: carries the source name and, where known, the line.
class EInputError : public Exception {
 public:
  EInputError(const std::string& source, int line, const std::string& what)
      : Exception(Format(source, line, what)), Source(source), Line(line), What(what) {}
  std::string Source;
  int Line;
  std::string What;

 private:
  static std::string Format(const std::string& source, int line, const std::string& what) {
    return line > 0 ? source + ":" + std::to_string(line) + ": " + what : source + ": " + what;
  }
};

}  // namespace platform
