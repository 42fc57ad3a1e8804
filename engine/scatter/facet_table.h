#pragma once

#include <cstddef>
#include <vector>

#include "common/platform/path.h"
#include "engine/antenna/contribution.h"

namespace zevevar {

/// A diagnostic: for each flight point and each cell of a facet grid, the contribution of the
/// latest fixed plate that reaches the cell. At 192 bytes a cell it can be huge, so it is kept only
/// if the folder for its dumps exists when the table is made.
class FacetContributionTable {
 public:
  FacetContributionTable();

  [[nodiscard]] bool is_kept() const { return kept_; }
  void set_point_count(std::size_t count);
  /// Only for a table that is kept.
  FieldContribution& cell(std::size_t point, std::size_t row, std::size_t column);

  /// Writes one file for each point, as far as it can.
  void dump() const;

 private:
  using Row = std::vector<FieldContribution>;

  Path folder_;
  bool kept_;
  std::vector<std::vector<Row>> points_;
};

}  // namespace zevevar
