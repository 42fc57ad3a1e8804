/// What the library asks of the machine. This is its test seam: tests link a version of these
/// functions that fails on demand.
#pragma once

#include <cstddef>
#include <cstdio>

#include "common/platform/system.h"

namespace zevevar::machine {

std::FILE* open(const char* native_path, const char* mode);
/// False if the file ends first, or on an error.
bool read(std::FILE* stream, void* data, std::size_t size);
bool write(std::FILE* stream, const void* data, std::size_t size);
bool close(std::FILE* stream);
bool rename(const char* native_from, const char* native_to);

/// A zero-filled block to be released with `std::free`. Null if there is no room for it, or if it
/// would leave none for the work on the records.
void* allocate_records(std::size_t count, std::size_t record_size);

bool start_thread(system::Task& task);

/// How many doubles one instruction can work on: 1, 2 (SSE2) or 4 (AVX2).
int vector_lanes();

}  // namespace zevevar::machine
