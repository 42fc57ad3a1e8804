// The input is a deck, then optionally a form feed and a side file called "side".

#include <cmath>
#include <cstring>

#include "tests/fuzz/harness.h"
#include "tests/support/waiting.h"

using namespace support;

namespace {

// Starts behind the four-byte point count. The rest must be a whole number of doubles, or the last
// copy would read past the end, so the caller checks the size first. Offset 4 is not aligned for a
// double, hence `memcpy`.
bool is_all_finite(const std::string& field_file) {
  for (std::size_t offset = 4; offset < field_file.size(); offset += sizeof(double)) {
    double value = 0;
    std::memcpy(&value, &field_file[offset], sizeof value);
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(data, data + size);
  // Without a form feed `find` gives `npos`, and the whole input is the deck.
  const std::size_t split = std::min(input.find('\f'), size);
  const TemporaryFolder folder;
  const OutputToFile output;
  write_file("run.dat", input.substr(0, split));
  // The limit matters when there is no form feed: `substr` throws if it is to start beyond the
  // end.
  write_file("side", input.substr(std::min(split + 1, size)));

  // Every other input runs in file mode. Long flights would only slow the search, so their stores
  // fail altogether.
  bool too_long = false;
  // True makes a request fail. The answer for the records is remembered in `too_long`, so that a
  // long flight is refused its temporary file too.
  const Faults faults([&](const Request& request) {
    if (request.need != Need::records) {
      return leaves_folder(request) || (too_long && request.path.ends_with(".tmp"));
    }
    too_long = request.count > 40;
    return too_long || size % 2 == 0;
  });
  require(ZEVEvar_Start("run", ".", ".", false) == ZEVEVAR_STARTED, "the run starts");
  const int state = wait_for_end(ZEVEvar_GetProgress);

  const std::string log = read_text("scratch/run.out");
  const std::string fields = read_file("scratch/run.fld");
  if (state == ZEVEVAR_FINISHED) {
    require(log.ends_with("End of Run.\n"), "a finished log");
    // 20 bytes of header and 312 for each point, with at least one point.
    require(fields.size() > 20 && fields.size() % 312 == 20, "a whole field file");
    require(is_all_finite(fields), "finite fields");
  } else {
    require(state == ZEVEVAR_FAILED && log.find("ERROR! ") != std::string::npos,
            "a logged failure");
    require(fields.empty(), "an empty field file");
  }
  // The two are run.out and run.fld.
  require(std::distance(std::filesystem::directory_iterator("scratch"), {}) == 2, "no temporaries");
  require(open_streams() == 0, "all files are closed");
  return 0;
}
