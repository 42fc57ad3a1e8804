#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include "common/platform/path.h"

namespace zevevar {

/// A file stream that closes itself and remembers any failure, so that a writer need only ask once,
/// at the end. One that is not open reads nothing and drops what it is given.
class File {
 public:
  enum class Mode {
    read_binary,
    read_text,  ///< CR LF is read as LF, on every system.
    write_binary,
    write_text,  ///< Lines end as the system's do.
    amend_text,  ///< Writes into an existing file without emptying it.
  };

  File() = default;
  File(const Path& path, Mode mode) { open(path, mode); }
  ~File() { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  /// Closes the file in hand, if any, and forgets its failures.
  bool open(const Path& path, Mode mode);
  /// True if nothing has failed since the opening, the opening and this closing included.
  bool close();
  /// Hands what is buffered to the system; true if nothing has failed so far.
  bool flush();

  [[nodiscard]] bool is_open() const { return stream_ != nullptr; }
  /// Reaching the end of the file is no failure.
  [[nodiscard]] bool failed() const { return failed_; }

  /// The next character, or EOF.
  int get();
  /// The next byte, or EOF, without taking it.
  int peek();

  /// False unless the whole value was there.
  template <class Value>
  [[nodiscard]] bool read_value(Value& value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    return read_bytes(&value, sizeof value);
  }

  template <class Value>
  void write_value(const Value& value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    write_bytes(&value, sizeof value);
  }

  void write(std::string_view text) { write_bytes(text.data(), text.size()); }

  /// In bytes from the start.
  std::int64_t position();
  void seek(std::int64_t position);
  std::int64_t size();

 private:
  bool read_bytes(void* data, std::size_t size);
  void write_bytes(const void* data, std::size_t size);
  int get_byte();
  void require(bool success) { failed_ = failed_ || !success; }

  std::FILE* stream_ = nullptr;
  bool joins_cr_lf_ = false;
  bool failed_ = false;
};

}  // namespace zevevar
