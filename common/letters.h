/// Character tests that ignore the host's locale.
#pragma once

#include <string_view>

namespace zevevar {

constexpr char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Blank, tab, line feed, vertical tab, form feed or carriage return: what separates fields.
constexpr bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// A field that names a choice counts by its first letter only: "glide", "G" and "g" are all G.
constexpr char letter_code(std::string_view field) {
  return field.empty() ? '\0' : upper_case(field.front());
}

/// Whether the field's letter code is among `letters`.
constexpr bool is_one_of(std::string_view field, std::string_view letters) {
  return letters.find(letter_code(field)) != std::string_view::npos;
}

}  // namespace zevevar
