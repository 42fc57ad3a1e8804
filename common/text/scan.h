/// Formatted scanning that is the same under every locale and C runtime.
#pragma once

#include <string>
#include <string_view>

namespace zevevar {

/// Each skips white space and takes one field off the front of `text`. If the field cannot be
/// converted, the result is false and `value` stays as it was.
///
/// A number has any form that scanf accepts and ends at the first character that does not fit, but
/// must be finite and within its type's range. A text field has at most 15 characters.
bool take_field(std::string_view& text, int& value);
bool take_field(std::string_view& text, float& value);
bool take_field(std::string_view& text, double& value);
bool take_field(std::string_view& text, std::string& value);

/// Converts fields in order until one fails, and returns how many succeeded.
template <class... Fields>
int scan(std::string_view text, Fields&... fields) {
  int count = 0;
  static_cast<void>(((take_field(text, fields) && ++count > 0) && ...));
  return count;
}

/// The first run of characters that are not white space; empty if there is none.
std::string_view first_token(std::string_view text);

/// The text from a column on, the first being column 1; empty if the text ends before it.
std::string_view from_column(std::string_view text, std::size_t column);

/// Removes blanks and control characters from both ends. Bytes from 128 up are ordinary letters.
void trim_blanks(std::string& text);

}  // namespace zevevar
