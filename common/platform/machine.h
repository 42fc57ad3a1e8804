/// Every request that the machine may turn down. This is the library's test seam: tests link a
/// version of these functions that fails on demand.
#pragma once

#include <cstddef>
#include <cstdio>

#include "common/platform/system.h"

namespace zevevar::machine {

std::FILE* open(const char* native_path, const char* mode);
/// The number of bytes read; nothing but the end of the file or an error makes it fall short.
std::size_t read(std::FILE* stream, void* data, std::size_t size);
bool write(std::FILE* stream, const void* data, std::size_t size);
bool close(std::FILE* stream);
bool rename(const char* native_from, const char* native_to);

/// A zero-filled block to be released with `std::free`, or null.
void* allocate_records(std::size_t count, std::size_t record_size);

bool start_thread(system::Task& task);

/// How many doubles one instruction can work on: 1, 2 (SSE2) or 4 (AVX2).
int vector_lanes();

}  // namespace zevevar::machine
