#pragma once

#include <string>

#include "common/text/print.h"

namespace zevevar {

/// Opens a file that the deck names, relative to the current folder, or logs that it cannot.
[[nodiscard]] inline int open_side_file(File& file, const std::string& name, File& log) {
  if (file.open(Path(name), File::Mode::read_text)) return 0;
  return fail(log, "ERROR! Could not open file %s\n", name);
}

}  // namespace zevevar
