/*
 * Stores contributions by flight point, row and column, and prints them as one text file for each
 * point. Rows and columns grow as cells are asked for, but the points do not, so set_point_count
 * must come before cell.
 */
#include "engine/scatter/facet_table.h"

#include "common/platform/file.h"
#include "common/text/print.h"

namespace zevevar {
namespace {

template <class Item>
Item& grown_to_reach(std::vector<Item>& list, std::size_t index) {
  // Growing may move the items, so a reference taken earlier from the same list must not be used
  // afterwards.
  if (index >= list.size()) list.resize(index + 1);
  return list[index];
}

void print_terms(File& file, const FieldContribution& terms) {
  for (const auto& pair : {terms.carrier, terms.sideband[course], terms.sideband[clearance],
                           terms.beat, terms.shifted[course], terms.shifted[clearance]}) {
    for (const Complex& term : pair) print(file, " %e %e", term.re, term.im);
  }
}

}  // namespace

FacetContributionTable::FacetContributionTable()
    : folder_(Path("./test/").anchored()), kept_(is_folder(folder_)) {}

void FacetContributionTable::set_point_count(std::size_t count) {
  // Without the folder the list stays empty, and dump then has nothing to write.
  if (kept_) points_.resize(count);
}

FieldContribution& FacetContributionTable::cell(std::size_t point, std::size_t row,
                                                std::size_t column) {
  return grown_to_reach(grown_to_reach(points_[point], row), column);
}

void FacetContributionTable::dump() const {
  for (std::size_t point = 0; point < points_.size(); ++point) {
    File file(folder_.exact_child(formatted("%d.dbg", point)), File::Mode::write_text);
    const std::vector<Row>& rows = points_[point];
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (std::size_t column = 0; column < rows[row].size(); ++column) {
        print(file, "%d %d", row, column);
        print_terms(file, rows[row][column]);
        file.write("\n");
      }
    }
  }
}

}  // namespace zevevar
