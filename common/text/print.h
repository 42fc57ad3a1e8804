/// Formatted output that is the same under every locale and C runtime.
///
/// The formats are those of printf: %[-][width][.precision] and d, i, s, f, e or g, and %%. The
/// argument's own type decides how it is read, so a mismatch cannot crash.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "common/platform/file.h"

namespace zevevar {

struct FormatArgument {
  template <std::integral Integer>
  explicit FormatArgument(Integer number) : value(static_cast<std::int64_t>(number)) {}
  explicit FormatArgument(double number) : value(number) {}
  explicit FormatArgument(std::string_view text) : value(text) {}

  std::variant<std::int64_t, double, std::string_view> value;
};

using FormatArguments = std::initializer_list<FormatArgument>;
std::string format_list(std::string_view pattern, FormatArguments arguments);
void trace_list(std::string_view pattern, FormatArguments arguments);
void print_list(File& file, std::string_view pattern, FormatArguments arguments);

template <class... Arguments>
std::string formatted(std::string_view pattern, const Arguments&... arguments) {
  return format_list(pattern, {FormatArgument(arguments)...});
}

/// Needs no memory, so it works, and is fast, when there is none left.
template <class... Arguments>
void print(File& file, std::string_view pattern, const Arguments&... arguments) {
  if (file.is_open()) print_list(file, pattern, {FormatArgument(arguments)...});
}

/// What a reader, model or stage returns after it has logged why it cannot go on; 0 is success.
inline constexpr int failure = -1;

/// Logs an error and returns `failure`.
template <class... Arguments>
[[nodiscard]] int fail(File& log, std::string_view pattern, const Arguments&... arguments) {
  print(log, pattern, arguments...);
  return failure;
}

/// Writes a debugging trace to standard output. Needs no memory.
template <class... Arguments>
void trace(std::string_view pattern, const Arguments&... arguments) {
  trace_list(pattern, {FormatArgument(arguments)...});
}

}  // namespace zevevar
