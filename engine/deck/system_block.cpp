/*
 * Reads the SY block: four codes, then the carrier line. The codes must come first, as
 * two_frequency decides whether that line also needs a separation. From the carriers come the
 * wavelength and wavenumber of both arrays, the centre wavelength and the receiver's response to
 * the clearance carrier. Other blocks rely on these values, for example when they give lengths in
 * wavelengths.
 */
#include <cmath>
#include <string>

#include "common/letters.h"
#include "common/text/print.h"
#include "common/units.h"
#include "engine/deck/blocks.h"

namespace zevevar {
namespace {

/// The receiver's response to a carrier this far off the centre frequency.
double capture_response(double offset_khz) {
  // Takes a magnitude, so the caller must strip the sign. The pieces meet at 5 kHz in 1 and at 15
  // kHz in 0.5; from 42 kHz a small constant keeps the falling line from going below zero.
  if (offset_khz < 5) return 1;
  if (offset_khz < 15) return 1.25 - 0.05 * offset_khz;
  if (offset_khz < 42) return 0.7775 - 0.0185 * offset_khz;
  return 0.001;
}

int read_codes(Block& block, SystemSettings& settings) {
  std::string system;
  std::string frequency;
  std::string far_field;
  std::string ground;
  if (!read_fields(block, system, frequency, far_field, ground)) return failure;
  trace("%s %s %s %s", system, frequency, far_field, ground);

  if (!is_one_of(system, "GL")) return fail(block.log, "ERROR! Unknown system type: %s\n", system);
  // Each letter is tested before it becomes an enum value, so the settings hold no letter outside
  // the enum.
  settings.system_type = SystemType{letter_code(system)};

  frequency.front() = letter_code(frequency);
  trace("%s2", frequency);
  if (!is_one_of(frequency, "CS")) {
    return fail(block.log, "ERROR! Unknown ZOZ frequency type: %s.\n", frequency);
  }
  settings.two_frequency = frequency.front() == 'C';
  trace("%i\n", settings.two_frequency);

  if (!is_one_of(far_field, "AFN")) {
    return fail(block.log, "ERROR! Unknown far-field code: %s.\n", far_field);
  }
  settings.far_field_code = FarFieldCode{letter_code(far_field)};

  if (!is_one_of(ground, "FG")) {
    return fail(block.log, "ERROR! Unknown ground plane code: %s.\n", ground);
  }
  settings.ground_code = GroundCode{letter_code(ground)};
  return 0;
}

int tune(ArrayRecord& array, double hertz, File& log) {
  array.wavelength = speed_of_light / hertz;
  array.wavenumber = two_pi / array.wavelength;
  // A frequency of zero gives an infinite wavelength and a negative one a negative wavelength;
  // both are refused, as is NaN.
  if (array.wavelength > 0 && std::isfinite(array.wavelength)) return 0;
  return fail(log, "ERROR! Invalid carrier frequency: %g MHz.\n", hertz / 1e6);
}

int read_carriers(Block& block, Station& station) {
  SystemSettings& settings = station.settings;
  double megahertz = 0;
  double separation_khz = 0;
  trace(settings.two_frequency ? "capture effect!\n" : "self-clearing\n");
  const bool complete = settings.two_frequency ? read_fields(block, megahertz, separation_khz)
                                               : read_fields(block, megahertz);
  if (!complete) return failure;

  const double centre = megahertz * 1e6;
  // Half the separation goes to each side: 20 kHz around 110 MHz puts the course at 110.01 and the
  // clearance at 109.99 MHz, with a response of 0.75. A self-clearing system has separation 0, so
  // both arrays get the centre frequency.
  const double offset = separation_khz * 1000 * 0.5;
  settings.centre_wavelength = speed_of_light / centre;
  settings.capture_response = capture_response(std::abs(separation_khz / 2));
  if (tune(station.arrays[course], centre + offset, block.log) != 0) return failure;
  return tune(station.arrays[clearance], centre - offset, block.log);
}

}  // namespace

int read_system(Block& block, Station& station) {
  if (read_codes(block, station.settings) != 0) return failure;
  return read_carriers(block, station);
}

}  // namespace zevevar
