/*
 * Converts fields at the front of a string view and moves the view past them, so that calls can
 * follow one another along a line. The number readers deal with a plus sign or a hexadecimal
 * prefix themselves before std::from_chars sees the digits. The other functions cut a view out of
 * a text or trim it in place.
 */
#include "common/text/scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/letters.h"

namespace zevevar {
namespace {

constexpr std::size_t max_text_field = 15;

std::string_view after_spaces(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  return text;
}

bool starts_with_digit(std::string_view text, std::string_view digits) {
  return !text.empty() && digits.find(upper_case(text.front())) != std::string_view::npos;
}

bool has_sign(std::string_view text) { return text.starts_with('+') || text.starts_with('-'); }

/// Converts the start of `number`, a tail of `text`, and moves `text` past it.
template <class Number, class... Notation>
bool convert(std::string_view& text, std::string_view number, Number& value, Notation... notation) {
  // `number` ends where `text` does, so the rest runs from `end` to `last`. A failed conversion
  // changes neither `text` nor `value`.
  const char* const last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value, notation...);
  if (error != std::errc()) return false;
  text = {end, last};
  return true;
}

/// `std::from_chars` knows neither a plus sign nor the prefix 0x, and would accept "nan" and "inf".
template <class Real>
bool take_real(std::string_view& text, Real& value) {
  std::string_view number = after_spaces(text);
  const bool negative = number.starts_with('-');
  if (has_sign(number)) number.remove_prefix(1);
  // This also refuses a second sign: once the plus of "+-5" is gone, from_chars would accept the
  // minus.
  if (!starts_with_digit(number, ".0123456789")) return false;

  // "0x1A.8" is read as 26.5, but "0xg" as the number 0, with "xg" left over.
  const bool hexadecimal = (number.starts_with("0x") || number.starts_with("0X")) &&
                           starts_with_digit(number.substr(2), ".0123456789ABCDEF");
  if (hexadecimal) number.remove_prefix(2);
  const auto notation = hexadecimal ? std::chars_format::hex : std::chars_format::general;

  Real magnitude = 0;
  if (!convert(text, number, magnitude, notation) || !std::isfinite(magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool take_field(std::string_view& text, int& value) {
  std::string_view number = after_spaces(text);
  // The plus stays on "+-5", which makes the conversion fail instead of yielding -5.
  if (number.starts_with('+') && !has_sign(number.substr(1))) number.remove_prefix(1);
  return convert(text, number, value);
}

bool take_field(std::string_view& text, float& value) { return take_real(text, value); }

bool take_field(std::string_view& text, double& value) { return take_real(text, value); }

bool take_field(std::string_view& text, std::string& value) {
  const std::string_view token = first_token(text);
  if (token.empty() || token.size() > max_text_field) return false;
  value = token;
  text = after_spaces(text).substr(token.size());
  return true;
}

std::string_view first_token(std::string_view text) {
  text = after_spaces(text);
  return {text.begin(), std::ranges::find_if(text, is_space)};
}

std::string_view from_column(std::string_view text, std::size_t column) {
  // Column 3 of "abcd" gives "cd". For column 9 the offset 8 is cut to 4, because substr throws
  // beyond the end.
  return text.substr(std::min(column - 1, text.size()));
}

void trim_blanks(std::string& text) {
  // Where char is signed, a byte from 128 up would be negative and pass for a blank without the
  // cast.
  const auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && is_blank(text.back())) text.pop_back();
  text.erase(text.begin(), std::ranges::find_if_not(text, is_blank));
}

}  // namespace zevevar
