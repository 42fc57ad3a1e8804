// Hosts parse this table: every blank in it counts.

#include <array>
#include <string_view>

#include "common/text/print.h"
#include "post/traces.h"

namespace zevevar {
namespace {

struct ColumnStyle {
  std::string_view label;
  std::string_view format;
};

// The enumerator's value is the index, so the rows must keep the order of `DistanceUnits`:
// nautical_miles = 2 picks "(nmi)" and four decimals. The index is not checked, so a new unit
// needs a row here.
ColumnStyle style_of(DistanceUnits units) {
  constexpr std::array<ColumnStyle, 4> styles{{{"(feet)", " %11.1f"},
                                               {"(meters)", " %11.2f"},
                                               {"(nmi)", " %11.4f"},
                                               {"(degrees)", " %11.2f"}}};
  return styles[static_cast<std::size_t>(units)];
}

// Indexed by `OutputUnits`, in its order. Only the label for depth depends on the output type as
// well: a flag is headed "(% mod)", anything else "(ddm)".
ColumnStyle style_of(const PenDefinition& pen) {
  const std::string_view depth = pen.output_type == OutputType::flag ? "(% mod)" : "(ddm)";
  const std::array<ColumnStyle, 5> styles{{{"(uA)", " %11.3f"},
                                           {depth, " %11.4f"},
                                           {"(rel amp)", " %11.3e"},
                                           {"(dB)", " %11.2f"},
                                           {"(degrees)", " %11.4f"}}};
  return styles[static_cast<std::size_t>(pen.units)];
}

// A pen that takes both arrays gets two lines under the same number. Only the clearance line fills
// the last two of the five columns.
void describe_pen(File& table, std::size_t number, const PenDefinition& pen) {
  constexpr std::array labels{"CDI", "CDI", "FLG", "CSB", "SBO"};
  const char* label = labels[static_cast<std::size_t>(pen.output_type)];
  // The SBO phase shows in radians; hosts may rely on that.
  if (selects(pen, course)) {
    const ArrayAdjustment& array = pen.arrays[course];
    print(table, "   Tr %1d %s CRS: %8.2f %8.3f %8.1f\n", number, label, array.width,
          array.modulation_balance, array.sbo_phase);
  }
  if (selects(pen, clearance)) {
    const ArrayAdjustment& array = pen.arrays[clearance];
    print(table, "   Tr %1d %s CLR: %8.2f %8.3f %8.1f %8.2f %8.2f\n", number, label, array.width,
          array.modulation_balance, array.sbo_phase, pen.clearance_ratio, pen.capture_angle);
  }
}

void write_heading(File& table, const PostSettings& settings, std::size_t point_count) {
  const std::vector<PenDefinition>& pens = settings.pens;
  print(table, "   Data File:  %-8s      Output File:  %-8s\n", settings.data_name,
        settings.output_name);
  print(table, "   Flight Points:  %3d       Traces:  %1d\n\n", point_count, pens.size());
  // The text has 43 characters, so 19 blanks precede it. Its heads stand nine places apart, as do
  // the numbers of `describe_pen`, which are eight wide with a blank between them.
  print(table, "%62s\n", "Crs Wid  Mod Bal  SBO Phs  Clr/Crs  Cpt Ang");
  for (std::size_t i = 0; i < pens.size(); ++i) describe_pen(table, i + 1, pens[i]);

  // Each column takes 12 characters in both heading lines and in the rows. This line puts the
  // blank behind the name and the others put it in front, so "X" and "Y1" end one place to the
  // left of the units and numbers.
  print(table, "\n%11s ", "X");
  for (std::size_t i = 0; i < pens.size(); ++i) print(table, "%10s%1d ", "Y", i + 1);
  print(table, "\n %11s", style_of(settings.distance_units).label);
  for (const PenDefinition& pen : pens) print(table, " %11s", style_of(pen).label);
  table.write("\n\n");
}

// `out_data[i]` belongs to `pens[i]`, and each column must be as long as `position`, which sets
// the number of rows. A failed write ends the loop early, and `printoutput` then learns the
// outcome from `close`.
void write_rows(File& table, const PostSettings& settings, const Traces& traces) {
  for (std::size_t point = 0; point < traces.position.size() && !table.failed(); ++point) {
    print(table, style_of(settings.distance_units).format, traces.position[point]);
    for (std::size_t i = 0; i < settings.pens.size(); ++i) {
      print(table, style_of(settings.pens[i]).format, traces.out_data[i][point]);
    }
    table.write("\n");
  }
}

}  // namespace

int printoutput(const PostSettings& settings, const Traces& traces, File& log) {
  trace("%s%s\n", settings.output_prefix, settings.output_name);
  // Nothing is put between prefix and name, so a prefix that names a folder must bring its own
  // separator: ".\" and "run" give ".\run.PTS".
  const Path path(formatted("%s%s.PTS", settings.output_prefix, settings.output_name));
  File table(path, File::Mode::write_text);
  if (!table.is_open()) return fail(log, "ERROR! Cannot create result table %s\n", path.text());
  write_heading(table, settings, traces.position.size());
  write_rows(table, settings, traces);
  // The table counts as written only once it has closed without error. Closing also has to come
  // before removal, because Windows does not normally delete a file that is still open.
  if (table.close()) return 0;
  remove_file(path);
  return fail(log, "ERROR! Cannot write result table %s\n", path.text());
}

}  // namespace zevevar
