// The deck's commands: their order, and who reads or computes each.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text/input_lines.h"
#include "common/text/print.h"
#include "engine/deck/blocks.h"
#include "engine/run/run.h"
#include "engine/scatter/models.h"
#include "engine/scatter/progress.h"

namespace zevevar {
namespace {

/// A line's first token, unless it is too long to be a command.
std::string_view command_code(std::string_view line) {
  const std::string_view token = first_token(line);
  // A longer token yields an empty view, which matches no command, so carry_out reports it as an
  // unknown code. The result points into the caller's line, which must outlive it.
  return token.size() <= 2 ? token : std::string_view();
}

// Runs once, before any command is carried out, to give Progress its total. It stops at EN as
// interpret_deck does, so scatterers after EN are not counted.
std::int64_t count_scatterers(File& deck) {
  std::int64_t count = 0;
  while (deck.peek() != EOF) {
    const std::string line = read_input_line(deck);
    const std::string_view code = command_code(line);
    if (code == "EN") break;
    if (code == "SP" || code == "SW") ++count;
  }
  // The interpreter reads the same deck object next, so without this it would start behind EN
  // instead of at the first command.
  deck.seek(0);
  return count;
}

/// What a command needs to have come before it; each includes the earlier ones.
enum class Needs { system, array, flight_profile };

// Holds what one command leaves behind for later ones. Constructing it already reads through the
// deck and rewinds it, so the deck must be open by then and not yet partly read.
class Interpreter {
 public:
  Interpreter(Run& run, std::atomic<int>& run_progress)
      : run_(run), log_(run.files.log), progress_(run_progress, count_scatterers(run.files.deck)) {}

  // Returns 0 to let the deck go on; any other result ends the run. The block carries the deck as
  // well as the code, so that a handler can read on from the line after its command.
  int carry_out(std::string_view line) {
    const std::string_view code = command_code(line);
    Block block{run_.files.deck, log_, code};
    if (code == "CM") return 0;
    if (code == "SY") return system_command(block);
    if (code == "CO") return course_command(block);
    if (code == "CL") return clearance_command(block);
    if (code == "FP") return flight_profile_command(block);
    if (code == "SG") return moving_group_command(block, line);
    if (code == "SP") return scatterer_command(block, &Interpreter::compute_plate);
    if (code == "SW") {
      trace("wire scatterer");
      return scatterer_command(block, &Interpreter::compute_wire);
    }
    if (code == "EN") {
      trace("End of input\n");
      // A deck that reaches EN without a flight profile fails here, before any field is computed.
      return in_order(block, Needs::flight_profile) ? compute_fields(run_) : failure;
    }
    return fail(log_, "ERROR! Unknown instruction code: %s.\n", code);
  }

 private:
  /// Logs the first command that should have come earlier, if there is one.
  bool in_order(const Block& block, Needs needs) {
    // The checks run from the earliest command to the latest, so only the first gap is reported.
    // For FP after SY alone, system_seen_ passes, array_seen_ does not, and the log names "CO or
    // CL".
    const auto missing = [&](std::string_view earlier) {
      print(log_, "ERROR! %s command must be input before %s command.\n", earlier, block.command);
      return false;
    };
    if (!system_seen_) return missing("SY");
    // The comparison relies on the order of the enumerators in Needs: flight_profile also passes
    // the test for array. Reordering them would silently drop checks.
    if (needs >= Needs::array && !array_seen_) return missing("CO or CL");
    if (needs >= Needs::flight_profile && !fp_flag_) return missing("FP");
    return true;
  }

  int system_command(Block& block) {
    system_seen_ = true;
    return read_system(block, run_.station);
  }

  int course_command(Block& block) {
    trace("course");
    if (!in_order(block, Needs::system)) return failure;
    array_seen_ = true;
    return read_array(block, run_.station.settings, run_.station.arrays[course]);
  }

  int clearance_command(Block& block) {
    trace("clearance\n");
    if (!in_order(block, Needs::system)) return failure;
    // This must follow the order check, because the settings belong to the station that SY reads.
    if (!run_.station.settings.two_frequency) {
      return fail(log_, "ERROR! CL command encountered in self-clearing array.\n");
    }
    array_seen_ = true;
    return read_array(block, run_.station.settings, run_.station.arrays[clearance]);
  }

  int flight_profile_command(Block& block) {
    trace("flight profile\n");
    if (!in_order(block, Needs::array)) return failure;
    trace("Setting fp_flag\n");
    fp_flag_ = true;
    const int result = read_flight_profile(block, run_.station.settings, run_.stores, run_.profile);
    // The facet table needs a slot for each point before a fixed plate writes to its cells, and
    // the count is known only once the profile has been read.
    if (result == 0) run_.facet_table.set_point_count(run_.profile.point_count);
    progress_.flight_profile_done();
    return result;
  }

  int moving_group_command(const Block& block, std::string_view line) {
    if (!in_order(block, Needs::flight_profile)) return failure;
    // The columns are the line's own if a flag stands there, else they start at the code.
    constexpr std::size_t flag_column = 4;
    constexpr std::size_t name_column = 8;
    // With three spaces before SG, the flag column falls on the code itself and nothing is
    // scanned. The prefix of 3 is then removed, which also shifts the column where the file name
    // is looked for.
    if (scan(from_column(line, flag_column), sg_flag_) == 0) {
      line.remove_prefix(line.find(block.command));
      scan(from_column(line, flag_column), sg_flag_);
    }
    // A flag of 0 ends the motion: no file is read, and the plates that follow are computed as
    // fixed ones.
    if (sg_flag_ == 0) return 0;

    const std::string file_name(from_column(line, name_column));
    const int result = read_dynamic_scatterer(file_name, run_.profile, run_.stores, log_);
    if (result == 0) plate_group_centre_ = find_plate_centre(block.input, run_.station.settings);
    return result;
  }

  // Plates and wires share the order check, the reading and the progress count; `compute` is the
  // one step that differs.
  int scatterer_command(Block& block, int (Interpreter::*compute)(const Scene&)) {
    if (!in_order(block, Needs::flight_profile)) return failure;
    if (read_scatterer(block, run_.station.settings, scatterer_) != 0) return failure;
    const Scene scene{run_.station, run_.stores, progress_, log_};
    // A skipped scatterer has still been read and still counts as done, since count_scatterers
    // included it. It takes no number, however: of three plates with the second skipped, the
    // others become 1 and 2.
    const int result = scatterer_.mode == ScattererMode::skipped ? 0 : (this->*compute)(scene);
    progress_.scatterer_done();
    return result;
  }

  int compute_plate(const Scene& scene) {
    ++plate_number_;
    return sg_flag_ != 0
               ? moving_plate_scatter(scene, scatterer_, plate_number_, plate_group_centre_)
               : plate_scatter(scene, scatterer_, plate_number_, run_.facet_table);
  }

  int compute_wire(const Scene& scene) { return wire_scatter(scene, scatterer_, ++wire_number_); }

  Run& run_;
  File& log_;
  Progress progress_;
  bool system_seen_ = false;
  bool array_seen_ = false;
  bool fp_flag_ = false;
  int sg_flag_ = 0;  ///< While it is not 0, plates move.
  Vec3 plate_group_centre_{};
  int plate_number_ = 0;
  int wire_number_ = 0;
  ScattererRecord scatterer_;  ///< One for all, since a plate may inherit the previous material.
};

}  // namespace

int interpret_deck(Run& run, const std::atomic<bool>& stop_flag, std::atomic<int>& run_progress) {
  RunFiles& files = run.files;
  Interpreter interpreter(run, run_progress);
  // The flag is tested before each command, so a stop seen here leaves the next line unread.
  while (!stop_flag) {
    const std::string line = read_input_line(files.deck);
    if (files.deck.failed()) {
      return fail(files.log, "ERROR! Cannot read input file %s\n", files.deck_path.text());
    }
    const int result = interpreter.carry_out(line);
    // A successful EN returns 0 like any other command, so it needs its own test, or the loop
    // would read on behind it.
    if (result != 0 || command_code(line) == "EN") return result;
  }
  return fail(files.log, "Calculation interrupted.\n");
}

}  // namespace zevevar
