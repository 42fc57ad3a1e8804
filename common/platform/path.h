#pragma once

#include <string>
#include <string_view>

namespace zevevar {

/// The name of a file or folder. It is looked up once, when it is made, so that using it needs no
/// memory: a run that has none left can still clean up. A path of more than 1023 characters names
/// nothing.
class Path {
 public:
  Path() = default;
  explicit Path(const std::string& text);

  /// This folder, whatever the current folder may later be: a host can change it during a run.
  [[nodiscard]] Path anchored() const;

  /// A file in this folder, whose text ends in a separator.
  [[nodiscard]] Path child(const std::string& name) const;
  /// The same without a search for other spellings, which is slow in a crowded folder.
  [[nodiscard]] Path exact_child(const std::string& name) const;

  /// As it was formed; this is what messages show.
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] const char* native() const { return native_.c_str(); }

 private:
  std::string text_;
  std::string native_;
};

/// The folder with a closing backslash, ready for a file name. An empty text stays empty.
std::string with_backslash(std::string_view folder);

bool is_folder(const Path& path);
/// Creates the folder if it is missing, but not its parents.
void make_folder(const Path& path);
/// False if nothing was removed; a folder never is.
bool remove_file(const Path& path);
bool rename_file(const Path& from, const Path& to);

}  // namespace zevevar
