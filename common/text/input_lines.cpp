/*
 * Reads text input character by character, either as bounded, counted lines or as a run of numbers
 * that pays no heed to line ends. next_line keeps the current line in the block, where
 * report_missing_inputs finds it with its number.
 */
#include "common/text/input_lines.h"

#include <algorithm>

#include "common/letters.h"
#include "common/text/print.h"

namespace zevevar {

constexpr std::size_t max_line_length = 1023;

std::string read_input_line(File& input) {
  std::string line;
  while (line.size() < max_line_length && !line.ends_with('\n')) {
    const int c = input.get();
    if (c == EOF) break;
    line += static_cast<char>(c);
  }
  if (input.failed()) return {};
  // The system would end a file name at a zero byte, so the text ends there for us too.
  line.resize(std::min(line.size(), line.find('\0')));
  return line;
}

const std::string& next_line(Block& block) {
  ++block.line_number;
  block.line = read_input_line(block.input);
  return block.line;
}

int report_missing_inputs(const Block& block, int required) {
  print(block.log, "ERROR! %2s command requires %d inputs on line %d.\n", block.command, required,
        block.line_number);
  return fail(block.log, "Last line read:\n\t%s", block.line);
}

bool NumberStream::read_one(double& number) {
  if (token_.empty()) {
    while (is_space(input_.peek())) input_.get();
    for (int c = input_.peek(); c != EOF && !is_space(c); c = input_.peek()) {
      if (token_.size() == max_line_length) return false;
      token_ += static_cast<char>(input_.get());
    }
  }
  // Of "3+4.5" the first call takes 3 and keeps "+4.5" for the next. A token that does not convert
  // stays as well.
  std::string_view rest = token_;
  if (input_.failed() || !take_field(rest, number)) return false;
  token_.erase(0, token_.size() - rest.size());
  return true;
}

void NumberStream::skip_line() {
  token_.clear();
  // Reading a token only peeks at the white space after it, so a line end there is still unread
  // and stops this loop.
  int c = 0;
  while (c != EOF && c != '\n') c = input_.get();
}

}  // namespace zevevar
