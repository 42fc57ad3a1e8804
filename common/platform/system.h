/// All that differs between Windows and Linux. Nothing else in the library includes a system
/// header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zevevar::system {

/// The name by which the system knows a path that is written the Windows way: with backslashes, and
/// in any letter case. Components that do not exist yet keep their spelling. `native_folder` is
/// empty or ends in a separator, and is put in front.
std::string native_path(std::string native_folder, std::string_view path);

/// The same place, named without reference to the current folder, if the system can tell.
std::string absolute_path(const std::string& native_path);

bool ends_in_backslash(std::string_view path);

/// Whether the path names a folder that could be entered.
bool is_folder(const char* native_path);

/// Creates the last component only. A failure shows when a file is opened there.
void make_folder(const char* native_path);

/// Like `std::fopen`, but it never opens a folder, and the stream is the library's alone: the
/// host's child processes do not inherit it, and it does not stand in for a closed standard output.
std::FILE* open_stream(const char* native_path, const char* mode);

/// Like `std::ftell` and `std::fseek`, for files of any size.
std::int64_t tell(std::FILE* stream);
bool seek(std::FILE* stream, std::int64_t offset, int origin);

/// Work for a thread. It must stay valid until `body` has been entered.
struct Task {
  void (*body)(Task&) noexcept = nullptr;
  void* library = nullptr;  ///< For `start_thread`'s own use.
};

/// Runs the task on a detached thread, which keeps the library in memory until it has left the
/// library's code, even if the host unloads it. False if there is no thread to be had.
bool start_thread(Task& task);

/// A write to a broken pipe or past a size limit raises a signal that would end the process.
/// Between these two calls it merely fails. The second takes what the first has returned.
unsigned hold_write_signals();
void release_write_signals(unsigned held);

/// Throwing `std::bad_alloc` takes a little memory itself, and without it the C++ runtime ends the
/// process. This provides for that; if it is false, do nothing that could throw.
bool prepare_to_throw();

/// Gives other threads about a millisecond.
void pause_briefly();

}  // namespace zevevar::system
