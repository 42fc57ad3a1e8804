/*
 * Wraps a C stream so that each operation feeds its outcome through require into one lasting
 * failure flag. Text reading goes from get through get_byte to read_bytes, which gives up once
 * anything has failed. Only open clears the flag.
 */
#include "common/platform/file.h"

#include <utility>

#include "common/platform/machine.h"
#include "common/platform/system.h"

namespace zevevar {
namespace {

const char* stream_mode(File::Mode mode) {
  switch (mode) {
    case File::Mode::write_binary: return "wb";
    case File::Mode::write_text: return "w";
    case File::Mode::amend_text: return "r+";
    default: return "rb";
  }
}

}  // namespace

bool File::open(const Path& path, Mode mode) {
  close();
  stream_ = machine::open(path.native(), stream_mode(mode));
  joins_cr_lf_ = mode == Mode::read_text;
  // Assigned rather than passed to require, so failures of the previous file, its closing
  // included, are dropped.
  failed_ = !is_open();
  return is_open();
}

bool File::close() {
  // The member is cleared before the result is known, so a second close cannot release the stream
  // twice.
  if (is_open()) require(machine::close(std::exchange(stream_, nullptr)));
  return !failed_;
}

bool File::flush() {
  require(is_open() && std::fflush(stream_) == 0);
  return !failed_;
}

int File::get_byte() {
  unsigned char byte = 0;
  return read_value(byte) ? byte : EOF;
}

int File::get() {
  const int byte = get_byte();
  // CR LF yields one LF; a lone CR comes back unchanged.
  return joins_cr_lf_ && byte == '\r' && peek() == '\n' ? get_byte() : byte;
}

int File::peek() {
  const int byte = get_byte();
  if (byte != EOF) std::ungetc(byte, stream_);
  return byte;
}

bool File::read_bytes(void* data, std::size_t size) {
  if (!is_open() || failed_) return false;
  if (machine::read(stream_, data, size)) return true;
  // A short read at the end of the file is no failure, but a read error is.
  require(std::feof(stream_) != 0);
  return false;
}

void File::write_bytes(const void* data, std::size_t size) {
  require(is_open() && machine::write(stream_, data, size));
}

std::int64_t File::position() {
  const std::int64_t position = is_open() ? system::tell(stream_) : -1;
  require(position >= 0);
  return position;
}

void File::seek(std::int64_t position) {
  require(is_open() && system::seek(stream_, position, SEEK_SET));
}

std::int64_t File::size() {
  const std::int64_t here = position();
  require(is_open() && system::seek(stream_, 0, SEEK_END));
  const std::int64_t end = position();
  seek(here);
  return end;
}

}  // namespace zevevar
