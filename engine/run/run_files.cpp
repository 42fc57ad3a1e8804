#include "engine/run/run_files.h"

#include <cstdint>

#include "common/text/print.h"
#include "zevevar.h"

namespace zevevar {
namespace {

/// Ends and closes the log of a run that has gone well so far; false if any of the log is lost.
bool conclude_log(RunFiles& files) {
  File& log = files.log;
  log.flush();
  const std::int64_t end_of_table = log.position();
  if (!log.failed()) log.write("End of Run.\n");
  if (log.close()) return true;

  // The closing line may have reached the disk all the same. The error is longer, and covers it.
  log.open(files.log_path, File::Mode::amend_text);
  log.seek(end_of_table >= 0 ? end_of_table : log.size());
  print(log, "\nERROR! Cannot write run log %s\n", files.log_path.text());
  return false;
}

void empty_field_file(RunFiles& files) {
  if (!files.field.open(files.field_path, File::Mode::write_binary)) remove_file(files.field_path);
  files.field.close();
}

}  // namespace

int open_run_files(RunFiles& files, const std::string& name, const Path& data_folder,
                   const Path& scratch_path) {
  files.log_path = scratch_path.child(name + ".out");
  files.deck_path = data_folder.child(name + ".dat");
  files.field_path = scratch_path.child(name + ".fld");

  if (!files.log.open(files.log_path, File::Mode::write_text)) return ZEVEVAR_CANNOT_CREATE;
  if (!files.deck.open(files.deck_path, File::Mode::read_binary)) {
    print(files.log, "ERROR! Cannot open input file %s\n", files.deck_path.text());
    return ZEVEVAR_NO_DECK;
  }
  if (!files.field.open(files.field_path, File::Mode::write_binary)) {
    print(files.log, "ERROR! Cannot open field file %s\n", files.field_path.text());
    return ZEVEVAR_CANNOT_CREATE;
  }
  return ZEVEVAR_STARTED;
}

int close_run_files(RunFiles& files, int result) noexcept {
  files.deck.close();
  if (result == 0 && !conclude_log(files)) result = failure;
  if (result != 0) empty_field_file(files);
  files.log.close();
  return result;
}

}  // namespace zevevar
