/*
 * Expands printf-like patterns without the C library's formatting, and so without its locale.
 * format_pieces walks the pattern, takes the arguments in order and hands the text to a callback.
 * The public functions differ in where that callback puts it: in a string, in a file by way of a
 * fixed buffer, or on standard output.
 */
#include "common/text/print.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace zevevar {
namespace {

struct Conversion {
  bool left_justified = false;
  std::size_t width = 0;
  int precision = 6;
  char letter = '\0';
};

bool take(std::string_view& text, char expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(1);
  return true;
}

template <class Integer>
void take_digits(std::string_view& text, Integer& value) {
  // Where there are no digits, from_chars leaves the value alone, so the defaults of Conversion
  // hold.
  const char* end = std::from_chars(text.data(), text.data() + text.size(), value).ptr;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
}

/// Takes what follows a percent sign off the front of the pattern.
Conversion take_conversion(std::string_view& pattern) {
  Conversion conversion;
  // "-8.3f" gives left-justified, width 8, precision 3 and the letter f. A pattern that ends too
  // early leaves the letter zero.
  conversion.left_justified = take(pattern, '-');
  take_digits(pattern, conversion.width);
  if (take(pattern, '.')) take_digits(pattern, conversion.precision);
  if (!pattern.empty()) conversion.letter = pattern.front();
  take(pattern, conversion.letter);
  return conversion;
}

std::chars_format notation(char letter) {
  if (letter == 'f') return std::chars_format::fixed;
  return letter == 'e' ? std::chars_format::scientific : std::chars_format::general;
}

/// The largest double has 309 digits before the point.
using Digits = std::array<char, 400>;

// The result points into `digits` or into the argument's own text, so it must not outlive them.
// Letter and precision matter for a double alone.
std::string_view spell(const FormatArgument& argument, Conversion conversion, Digits& digits) {
  char* const first = digits.data();
  char* const last = first + digits.size();
  if (const auto* integer = std::get_if<std::int64_t>(&argument.value)) {
    return {first, std::to_chars(first, last, *integer).ptr};
  }
  if (const auto* real = std::get_if<double>(&argument.value)) {
    const std::chars_format format = notation(conversion.letter);
    // A sign, 309 digits and the point leave room for 89 decimals, so a pattern must not ask for
    // more of the largest values.
    return {first, std::to_chars(first, last, *real, format, conversion.precision).ptr};
  }
  return std::get<std::string_view>(argument.value);
}

/// Hands the text to `emit` piece by piece.
template <class Emit>
void format_pieces(std::string_view pattern, FormatArguments arguments, Emit emit) {
  const FormatArgument* next = arguments.begin();
  while (true) {
    const std::size_t percent = pattern.find('%');
    emit(pattern.substr(0, percent));
    if (percent == std::string_view::npos) return;
    pattern.remove_prefix(percent + 1);

    const Conversion conversion = take_conversion(pattern);
    // A doubled percent sign, or a conversion with no argument left, becomes a percent sign and
    // uses up no argument.
    const bool converts = conversion.letter != '%' && next != arguments.end();
    Digits digits;
    const std::string_view field = converts ? spell(*next++, conversion, digits) : "%";
    if (conversion.left_justified) emit(field);
    for (std::size_t width = field.size(); width < conversion.width; ++width) emit(" ");
    if (!conversion.left_justified) emit(field);
  }
}

}  // namespace

std::string format_list(std::string_view pattern, FormatArguments arguments) {
  std::string text;
  format_pieces(pattern, arguments, [&](std::string_view piece) { text += piece; });
  return text;
}

void print_list(File& file, std::string_view pattern, FormatArguments arguments) {
  // Each write locks the stream, so the pieces are gathered first.
  std::array<char, 512> buffer;
  std::size_t used = 0;
  format_pieces(pattern, arguments, [&](std::string_view piece) {
    for (const char c : piece) {
      // A text of 600 characters goes out as 512 and then 88. The exchange marks the buffer as
      // empty in the same step.
      if (used == buffer.size()) file.write({buffer.data(), std::exchange(used, 0)});
      buffer[used++] = c;
    }
  });
  file.write({buffer.data(), used});
}

void trace_list(std::string_view pattern, FormatArguments arguments) {
  format_pieces(pattern, arguments,
                [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
  std::fflush(stdout);
}

}  // namespace zevevar
