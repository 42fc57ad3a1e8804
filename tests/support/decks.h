/// Pieces of input that many tests share.
#pragma once

#include <numbers>
#include <sstream>
#include <string>

namespace support {

/// The arguments with a blank after each, numbers in full precision, and a line feed.
template <class... Fields>
std::string line(const Fields&... fields) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(17);
  ((text << fields << ' '), ...);
  return text.str() + "\n";
}

/// The frequency of these systems makes the wavelength 10 ft.
inline constexpr double wavelength = 10;
inline constexpr double k = 2 * std::numbers::pi / wavelength;
inline constexpr double degree = std::numbers::pi / 180;

inline std::string system_block(const std::string& codes = "L S A F") {
  return "SY\n" + codes + "\n98.35710564304461 8\n";
}

inline const std::string isotropic = "-2 0 M\n-180 180\n1 1\n";

/// One element with the CSB excitation 1; `antenna` is the antenna line and what follows it.
inline std::string one_element(double height = 10, const std::string& antenna = isotropic) {
  return "CO\n1 F M D\n0 0 0 0\n" + line("ELEM   0 0", height, "1 0 0.25 -90") + antenna;
}

inline std::string approach(int points = 5) {
  return "FP\nA F K F\n0 0 0\n" + line(5000 + 10 * (points - 1), "5000 10 0 3 1e7 50") + "140 0\n";
}

inline const std::string station = system_block() + one_element();
inline const std::string plate = "SP\nF 0 0 2\n1000 300 1100 300 0 40 0\n";
inline const std::string wire = "SW\nF 0 0\n1000 -300 1100 -320 30 30 0.1\n";

inline const std::string waypoints = "0\n2\n0 0 0 10 30\n500 0 0 0 0\n";
/// Needs `waypoints` in the file "taxi.way".
inline std::string all_obstacles(int points = 5) {
  return station + approach(points) + plate + wire + "SG 1   taxi.way\n" + plate + "EN\n";
}

/// A run that lasts for a good while after its first plate has begun.
inline std::string slow_deck(int plates) {
  std::string deck = station + approach(2000);
  for (int i = 0; i < plates; ++i) deck += "SP\nF 0 0\n1000 300 2000 300 0 200 0\n";
  return deck + "EN\n";
}

/// One active trace block.
inline std::string pen(const std::string& codes, const std::string& course = "3 0 0 1",
                       const std::string& clearance = "3 0 0 1 1 1 1") {
  return "1 " + codes + "\n" + course + "\n" + clearance + "\n";
}

/// Turns "run.fld" into "run.PTS". `head` is lines 4 to 6; inactive blocks follow `pens`.
inline std::string parameters(const std::string& pens,
                              const std::string& head = "0\n0 0 0\n0 0 0\n") {
  std::string text = ".\\\nrun\nrun\n" + head + pens;
  for (int i = 0; i < 4; ++i) text += "0 0 0 0 0 0 0\n\n\n";
  return text;
}

}  // namespace support
