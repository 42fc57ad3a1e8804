/*
 * Keeps two spellings of each path: the text for messages and the native name for system calls.
 * Children extend both, and file operations use only the native one.
 */
#include "common/platform/path.h"

#include <cstdio>

#include "common/platform/machine.h"
#include "common/platform/system.h"

namespace zevevar {

constexpr std::size_t max_path_length = 1023;

Path::Path(const std::string& text) : Path(Path().child(text)) {}

Path Path::anchored() const {
  Path anchored = *this;
  // An empty native name must stay empty, or it would turn into the current folder.
  if (!native_.empty()) anchored.native_ = system::absolute_path(native_);
  // The current folder's own name may be unusable, being too long or outside the code page.
  return is_folder(anchored) ? anchored : *this;
}

Path Path::child(const std::string& name) const {
  Path child;
  child.text_ = text_ + name;
  // Beyond 1023 characters the native name stays empty, while the text survives for messages.
  if (child.text_.size() <= max_path_length) child.native_ = system::native_path(native_, name);
  return child;
}

Path Path::exact_child(const std::string& name) const {
  Path child = *this;
  child.text_ += name;
  child.native_ += name;
  return child;
}

std::string with_backslash(std::string_view folder) {
  std::string text(folder);
  if (!text.empty() && !system::ends_in_backslash(text)) text += '\\';
  return text;
}

bool is_folder(const Path& path) { return system::is_folder(path.native()); }

void make_folder(const Path& path) {
  if (!is_folder(path)) system::make_folder(path.native());
}

// The folder test is needed because std::remove can delete an empty folder on some systems.
bool remove_file(const Path& path) { return !is_folder(path) && std::remove(path.native()) == 0; }

bool rename_file(const Path& from, const Path& to) {
  return machine::rename(from.native(), to.native());
}

}  // namespace zevevar
