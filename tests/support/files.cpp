/*
 * Reads and writes whole files, and gives a test a folder and an output file of its own. The two
 * classes change state of the whole process, the current folder and standard output, and their
 * destructors put it back.
 */
#include "tests/support/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace support {
namespace {

std::string read_all(const std::string& path, std::ios::openmode mode) {
  std::ostringstream bytes;
  // A file that cannot be opened yields an empty string.
  bytes << std::ifstream(path, mode).rdbuf();
  return bytes.str();
}

}  // namespace

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path) { return read_all(path, std::ios::binary); }

std::string read_text(const std::string& path) { return read_all(path, std::ios::in); }

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TemporaryFolder::TemporaryFolder() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  do {
    // Creation reports false for a folder that exists, so another number is drawn.
    folder_ = std::filesystem::temp_directory_path() / ("zevevar-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(folder_));
  std::filesystem::current_path(folder_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // Leaves the folder before removing it; errors are dropped because a destructor must not throw.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

OutputToFile::OutputToFile() : saved_(dup(STDOUT_FILENO)) {
  std::fflush(stdout);
  const int file = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  dup2(file, STDOUT_FILENO);
  close(file);
}

OutputToFile::~OutputToFile() {
  // Buffered text must reach the file before the old output returns.
  std::fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}

}  // namespace support
