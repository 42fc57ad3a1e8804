/// Files and folders for tests. Nothing here depends on the library or on the test framework.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

void write_file(const std::string& path, std::string_view bytes);
/// Empty if there is no such file.
std::string read_file(const std::string& path);
/// With the system's line ends turned into line feeds.
std::string read_text(const std::string& path);
bool exists(const std::string& path);

/// An empty folder, which is the current one while this object lives.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

/// Sends standard output to the file "stdout.txt" while it lives.
class OutputToFile {
 public:
  OutputToFile();
  ~OutputToFile();
  OutputToFile(const OutputToFile&) = delete;
  OutputToFile& operator=(const OutputToFile&) = delete;

 private:
  int saved_;
};

}  // namespace support
