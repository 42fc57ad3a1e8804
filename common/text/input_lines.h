/// How every text input is read: line by line, in blocks whose lines are numbered for error
/// reports.
#pragma once

#include <string>
#include <string_view>

#include "common/platform/file.h"
#include "common/text/scan.h"

namespace zevevar {

/// The next line with its line end; empty at the end of the file or after a read error. A line of
/// more than 1023 characters comes in pieces, each of which counts as a line.
std::string read_input_line(File& input);

/// The lines that follow a command, and the log for their errors.
struct Block {
  File& input;
  File& log;
  std::string_view command;
  int line_number = 0;  ///< Of `line` within the block, from 1.
  std::string line{};
};

const std::string& next_line(Block& block);

/// Logs that the block's latest line has fewer than `required` fields, and returns `failure`.
int report_missing_inputs(const Block& block, int required);

/// Fills all the fields from `text`, a part of the block's latest line, or reports that it cannot.
template <class... Fields>
[[nodiscard]] bool require_fields(const Block& block, std::string_view text, Fields&... fields) {
  constexpr int required = sizeof...(fields);
  if (scan(text, fields...) == required) return true;
  report_missing_inputs(block, required);
  return false;
}

/// Fills all the fields from the block's next line, or reports that it cannot.
template <class... Fields>
[[nodiscard]] bool read_fields(Block& block, Fields&... fields) {
  return require_fields(block, next_line(block), fields...);
}

/// Numbers that run on over any number of lines, however long.
class NumberStream {
 public:
  explicit NumberStream(File& input) : input_(input) {}

  /// False unless every number could be read.
  template <class... Doubles>
  [[nodiscard]] bool read(Doubles&... numbers) {
    return (read_one(numbers) && ...);
  }

  /// Drops the rest of the line that held the latest number.
  void skip_line();

 private:
  bool read_one(double& number);

  File& input_;
  std::string token_;  ///< What is left of the latest token: "1-2" holds two numbers.
};

}  // namespace zevevar
