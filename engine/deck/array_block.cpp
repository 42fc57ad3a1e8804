/*
 * Turns a CO or CL block into an antenna array: element positions in feet, complex excitations,
 * the element pattern, the centroid and the far-field distance. The first two lines fill an
 * ArrayLayout, which then governs how each element line is scaled, turned, shifted and perturbed.
 * The readers consume the block line by line, so they must run in the deck's order. Mutual
 * coupling comes last, because it needs the excitations of the whole array. The array's wavenumber
 * has to be set beforehand.
 */
#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "common/text/print.h"
#include "engine/deck/blocks.h"
#include "engine/deck/length_units.h"
#include "engine/math/gauss_random.h"

namespace zevevar {
namespace {

/// An array has fewer elements than this.
constexpr int element_limit = 80;
/// What stands before this column of an element line is a label.
constexpr std::size_t first_element_column = 7;

/// The block's first two lines.
struct ArrayLayout {
  int element_count = 0;
  double feet_per_unit = 1;
  bool in_decibels = false;
  bool in_radians = false;
  // In feet whatever the spacing units: it is added after an element's place has been scaled and
  // turned.
  Vec3 offset{};
  double rotation = 0;
  // Empty unless the deck asks for errors. One generator serves the whole array, so each element
  // draws on from where the last one stopped.
  std::optional<RandomState> random_errors;
};

struct Feed {
  double amplitude = 0;
  double phase = 0;
};

/// Entry [i][j] is the share of element j's excitation that element i loses.
using CouplingMatrix = std::vector<std::vector<Complex>>;

int read_units(Block& block, const SystemSettings& settings, ArrayLayout& layout) {
  int& count = layout.element_count;
  std::string spacing;
  std::string amplitude;
  std::string phase;
  if (!read_fields(block, count, spacing, amplitude, phase)) return failure;
  if (count >= element_limit) {
    return fail(block.log, "ERROR! %d is too many array elements.  Limit: %d\n", count,
                element_limit);
  }
  if (count < 0) return fail(block.log, "ERROR! Invalid number of array elements: %d.\n", count);

  // The letter W uses the centre wavelength from the settings, so the SY block must have been read
  // by now.
  const std::optional<double> feet = feet_per_unit(spacing, "FMW", settings);
  if (!feet) return fail(block.log, "ERROR! Unknown antenna spacing units code: %s.\n", spacing);
  if (!is_one_of(amplitude, "DM")) {
    return fail(block.log, "ERROR! Unknown antenna amplitude units code: %s\n", amplitude);
  }
  if (!is_one_of(phase, "DR")) {
    return fail(block.log, "ERROR! Unknown antenna phase units code: %s\n", phase);
  }
  layout.feet_per_unit = *feet;
  layout.in_decibels = letter_code(amplitude) == 'D';
  layout.in_radians = letter_code(phase) == 'R';
  return 0;
}

int read_placement(Block& block, ArrayLayout& layout) {
  auto& [x, y, z] = layout.offset;
  double degrees = 0;
  int error_flag = 0;
  if (scan(next_line(block), x, y, z, degrees, error_flag) < 4) {
    return report_missing_inputs(block, 4);
  }
  if (error_flag != 0 && error_flag != 1) {
    return fail(block.log, "ERROR! Invalid random DU error flag: %d\n", error_flag);
  }
  layout.rotation = degrees * radians_per_degree;
  // The clock is the seed, so excitations can differ from one run of the same deck to the next.
  if (error_flag == 1) layout.random_errors.emplace(static_cast<std::uint32_t>(std::time(nullptr)));
  return 0;
}

// Brings both feeds to linear amplitude and degrees, adds any random errors, and only then forms
// the complex values. The order matters, as one percent refers to the linear amplitude: 2 with a
// draw of 0.5 becomes 2.01.
Signal excitation(Feed csb, Feed sbo, ArrayLayout& layout) {
  for (Feed* feed : {&csb, &sbo}) {
    if (layout.in_decibels) feed->amplitude = from_decibels(feed->amplitude);
    if (layout.in_radians) feed->phase /= radians_per_degree;
  }
  if (layout.random_errors) {
    // The standard deviations are one percent and one degree.
    RandomState& random = *layout.random_errors;
    for (Feed* feed : {&csb, &sbo}) feed->amplitude += gauss_random(random) * feed->amplitude / 100;
    for (Feed* feed : {&csb, &sbo}) feed->phase += gauss_random(random);
  }
  return {polar(csb.amplitude, csb.phase * radians_per_degree),
          polar(sbo.amplitude, sbo.phase * radians_per_degree)};
}

int read_elements(Block& block, ArrayLayout& layout, SystemType system_type,
                  std::vector<Element>& elements) {
  elements.clear();
  for (int i = 0; i < layout.element_count; ++i) {
    Vec3 place{};
    Feed csb;
    Feed sbo;
    if (!require_fields(block, from_column(next_line(block), first_element_column), place.x,
                        place.y, place.z, csb.amplitude, csb.phase, sbo.amplitude, sbo.phase)) {
      return failure;
    }
    Element element{layout.feet_per_unit * turned(place, layout.rotation) + layout.offset,
                    excitation(csb, sbo, layout)};
    // A localizer's antisymmetric SBO pairs radiate in quadrature; this brings them into phase.
    if (system_type == SystemType::localizer) {
      element.excitation.sbo = polar(1, half_pi) * element.excitation.sbo;
    }
    elements.push_back(element);
  }
  return 0;
}

// The plain mean of the positions, not weighted by excitation; no elements give the zero vector
// instead of a division by zero.
Vec3 centroid(const std::vector<Element>& elements) {
  Vec3 sum{};
  for (const Element& element : elements) sum = sum + element.position;
  return elements.empty() ? sum : sum / static_cast<double>(elements.size());
}

/// 2 D^2 / wavelength, D being the distance from the first element to the last.
double far_field_distance(const ArrayRecord& array) {
  if (array.elements.empty()) return 0;
  const Vec3 aperture = array.elements.back().position - array.elements.front().position;
  // The wavenumber is 2 pi / wavelength, so dividing by pi leaves 2 / wavelength: an aperture of
  // 10 ft at a wavelength of 8 ft gives 100 * 2 / 8 = 25 ft.
  return dot(aperture, aperture) * array.wavenumber / pi;
}

/// A header with the impedances Za and Zb, then a row of mutual impedances for each element.
int read_coupling(Block& block, std::size_t count, CouplingMatrix& coupling) {
  Complex za{};
  Complex zb{};
  if (!read_fields(block, za.re, za.im, zb.re, zb.im)) return failure;
  const Complex total = za + zb;
  if (total.re == 0 && total.im == 0) {
    return fail(block.log, "ERROR! Coupling impedances give Za + Zb = 0 with Za = (%g, %g).\n",
                za.re, za.im);
  }

  coupling.assign(count, std::vector<Complex>(count));
  for (std::vector<Complex>& row : coupling) {
    // Each row takes one line of real and imaginary pairs, so three elements need six numbers. The
    // diagonal must be present too, although coupled() passes over it.
    std::string_view text = next_line(block);
    for (Complex& entry : row) {
      if (!take_field(text, entry.re) || !take_field(text, entry.im)) {
        return report_missing_inputs(block, 2 * static_cast<int>(count));
      }
      entry = entry / total;
    }
  }
  return 0;
}

/// To first order, each element's current is lessened by what the others induce in it.
std::vector<Element> coupled(const std::vector<Element>& fed, const CouplingMatrix& coupling) {
  // Currents are read from fed and changed in a copy, so the order of the elements does not
  // matter. With two currents of 1 and coupling 0.1 both become 0.9; in-place changes would give
  // the second 1 - 0.1 * 0.9 = 0.91.
  std::vector<Element> radiating = fed;
  for (std::size_t i = 0; i < coupling.size(); ++i) {
    for (std::size_t j = 0; j < coupling.size(); ++j) {
      if (j != i) radiating[i].excitation += -coupling[i][j] * fed[j].excitation;
    }
  }
  return radiating;
}

}  // namespace

int read_array(Block& block, SystemSettings& settings, ArrayRecord& array) {
  ArrayLayout layout;
  if (read_units(block, settings, layout) != 0 || read_placement(block, layout) != 0 ||
      read_elements(block, layout, settings.system_type, array.elements) != 0 ||
      read_pattern(block, layout.rotation, array.pattern) != 0) {
    return failure;
  }
  array.centroid = centroid(array.elements);
  // The maximum is kept because the settings are shared by the arrays: a smaller second array must
  // not lower the distance.
  settings.far_field_distance = std::max(settings.far_field_distance, far_field_distance(array));

  // An indented line opens the coupling block; any other is the next command.
  const int next = block.input.peek();
  if (next != ' ' && next != '\t') return 0;
  CouplingMatrix coupling;
  if (read_coupling(block, array.elements.size(), coupling) != 0) return failure;
  array.elements = coupled(array.elements, coupling);
  return 0;
}

}  // namespace zevevar
