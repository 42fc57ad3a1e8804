// The post-processor's export, and the order of its stages.

#include "common/platform/host_shield.h"
#include "common/platform/system.h"
#include "common/text/print.h"
#include "post/settings.h"
#include "post/traces.h"
#include "zevevar.h"

namespace zevevar {
namespace {

/// Everything that belongs to one call.
struct PostCall {
  // Held by reference, so the path must outlive the call.
  const Path& folder;
  File log{};  ///< The call goes on without it if it cannot be created.
  File parameters{};
  PostSettings settings{};
  Traces traces{};
};

// Each stage fills what the next one reads: the parameter file becomes settings, these and the
// field file become traces, and the traces become the table. The first failure ends the call. A
// stage's own error number does not reach the host, which gets a ZEVEVAR code instead.
int run_stages(PostCall& call) {
  // The log comes first, so that even a missing parameter file can be reported in it.
  call.log.open(call.folder.child("RAZEZID.LOG"), File::Mode::write_text);
  trace("opening input");
  const Path path = call.folder.child("RAZEZID.TMP");
  if (!call.parameters.open(path, File::Mode::read_text)) {
    print(call.log, "ERROR! Input file %s does not exist.\n", path.text());
    return ZEVEVAR_NO_PARAMETER_FILE;
  }

  trace("readparams\n");
  if (const int error = readparams(call.parameters, call.log, call.settings)) {
    trace("Readparams error %i\n", error);
    return ZEVEVAR_BAD_PARAMETERS;
  }

  trace("calcoutput\n");
  if (const int error = calcoutput(call.settings, call.folder, call.log, call.traces)) {
    trace("Calc output error %i\n", error);
    return ZEVEVAR_POST_FAILED;
  }

  trace("printoutput!\n");
  const int error = printoutput(call.settings, call.traces, call.log);
  return error == 0 ? ZEVEVAR_TABLE_WRITTEN : ZEVEVAR_POST_FAILED;
}

int doPost(const Path& folder) {
  // Declared outside the try block, so that the log still exists in the handler below.
  PostCall call{folder};
  int result = ZEVEVAR_POST_FAILED;
  try {
    result = run_stages(call);
  } catch (...) {
    call.log.write("ERROR! Not enough memory to complete the post-processing.\n");
  }
  trace("closing\n");
  return result;
}

}  // namespace
}  // namespace zevevar

// No exception leaves this function, since a host need not be written in C++. The handler here
// also covers building the path, when there is no log yet.
int RAZEzid(const char* folder) {
  using namespace zevevar;
  const HostShield shield;
  trace("entered");
  if (folder == nullptr) return ZEVEVAR_NO_POST_FOLDER;
  if (!system::prepare_to_throw()) return ZEVEVAR_POST_FAILED;
  try {
    const Path path(with_backslash(folder));
    if (!is_folder(path)) return ZEVEVAR_NO_POST_FOLDER;
    trace("doPost");
    return doPost(path);
  } catch (...) {
    return ZEVEVAR_POST_FAILED;
  }
}
