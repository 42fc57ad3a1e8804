// Runs whole decks through the exports and prints what one path costs: one facet or segment, lit by
// one source, seen from one flight point. The unit is the "sine", the time of one step of
// sum += std::sin(i * 1e-3), so that the figures travel between machines.
//
// It works in the folder "benchmark_files" below the current one. Its results go to standard error,
// since the library traces to standard output.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "zevevar.h"

namespace {

constexpr int elements = 14;  // In each of two arrays.
constexpr int points = 3000;
constexpr double wavelength = 983571056.4304461 / 110.104e6;  // Of the course carrier, feet.
constexpr double element_spacing = 6;
constexpr double array_height = 7;

// Every obstacle lies along the runway, this far to its side, and has its near end this far out.
constexpr int side = 500;
constexpr int out = 1000;

/// The radius of the first Fresnel zone at an obstacle whose near end has this height.
double fresnel_radius(double height) {
  const double outermost = (elements - 1) * element_spacing / 2;
  return std::sqrt(wavelength * std::hypot(out, side - outermost, height - array_height));
}

double pieces(double length, double size) { return std::trunc(length / size) + 1; }

struct Obstacles {
  std::string commands;
  double pieces;  ///< Facets or segments.
};

Obstacles plates(int count, int length, int height) {
  std::ostringstream text;
  for (int i = 0; i < count; ++i) {
    text << "SP\nFeet 0 0 2\n"
         << out << ' ' << side << ' ' << out + length << ' ' << side << " 0 " << height << " 5\n";
  }
  const double size = fresnel_radius(0) / 2.5;
  return {text.str(), count * pieces(length, size) * pieces(height, size)};
}

/// They creep so slowly that their grids stay those of the fixed plates.
Obstacles moving_plates(int count, int length, int height) {
  std::ofstream("creep.way") << "0\n2\n0 0 0 0 0.01\n2 0 0 0 0\n";
  const Obstacles fixed = plates(count, length, height);
  return {"SG 1   creep.way\n" + fixed.commands, fixed.pieces};
}

Obstacles wires(int count, int length) {
  constexpr int height = 30;
  std::ostringstream text;
  for (int i = 0; i < count; ++i) {
    text << "SW\nFeet 0 0\n"
         << out << ' ' << side << ' ' << out + length << ' ' << side << ' ' << height << ' '
         << height << " 0.05\n";
  }
  return {text.str(), count * pieces(length, fresnel_radius(height) / 5)};
}

void write_deck(const char* far_field_code, const Obstacles& obstacles) {
  std::ofstream deck("bench.dat");
  deck << "SY\nLocalizer Capture " << far_field_code << " Ground\n110.1 8\n";
  for (const char* command : {"CO", "CL"}) {
    deck << command << '\n'
         << elements << " Feet Magnitude Degrees\n0 0 " << array_height << " 0\n";
    for (int i = 0; i < elements; ++i) {
      const double y = (i - (elements - 1) / 2.0) * element_spacing;
      deck << "ELEM   0 " << y << " 0 " << std::cos(y / 40) << " 0 " << y / 200 << " 0\n";
    }
    deck << "F 0\n";
  }
  deck << "FP\nA Feet Knots Front\n0 0 0\n"
       << 10000 + 10 * (points - 1) << " 10000 10 0 3 36000 -470\n140 0\n"
       << obstacles.commands << "EN\n";
}

/// The best of a few tries.
template <class Work>
double seconds_for(Work work) {
  double best = HUGE_VAL;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    best = std::min(best, taken.count());
  }
  return best;
}

double seconds_per_sine() {
  constexpr int steps = 10'000'000;
  [[maybe_unused]] volatile double result = 0;
  const auto sum_sines = [&] {
    double sum = 0;
    for (int i = 0; i < steps; ++i) sum += std::sin(i * 1e-3);
    result = sum;
  };
  return seconds_for(sum_sines) / steps;
}

void run_deck() {
  ZEVEvar_Start("bench", ".", ".", false);
  while (ZEVEvar_GetProgress(nullptr) == ZEVEVAR_RUNNING) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

/// A warning would mean that some of the paths were not computed.
bool ran_in_full() {
  std::ostringstream log;
  log << std::ifstream("scratch/bench.out").rdbuf();
  return ZEVEvar_GetProgress(nullptr) == ZEVEVAR_FINISHED &&
         log.str().find("WARNING") == std::string::npos;
}

struct Model {
  const char* name;
  const char* far_field_code;
  int sources;
  Obstacles obstacles;
};

}  // namespace

int main() {
  std::filesystem::create_directory("benchmark_files");
  std::filesystem::current_path("benchmark_files");
  const double sine = seconds_per_sine();
  std::fprintf(stderr, "one sine: %.2f ns\n\n%-26s %10s %10s %10s\n", sine * 1e9, "model",
               "paths/1e6", "ns/path", "sines/path");

  for (const Model& model : {
           Model{"fixed plate, per element", "Near", 2 * elements, plates(3, 620, 100)},
           Model{"fixed plate, whole array", "Far", 2, plates(30, 620, 100)},
           Model{"long wires", "Far", 2, wires(15, 1990)},
           Model{"short wires", "Far", 2, wires(150, 190)},
           Model{"moving plate, per element", "Near", 2 * elements, moving_plates(6, 180, 60)},
       }) {
    write_deck(model.far_field_code, model.obstacles);
    const double paths = model.obstacles.pieces * model.sources * points;
    const double per_path = seconds_for(run_deck) / paths;
    if (!ran_in_full()) {
      std::fprintf(stderr, "%s: see benchmark_files/scratch/bench.out\n", model.name);
      return 1;
    }
    std::fprintf(stderr, "%-26s %10.1f %10.2f %10.2f\n", model.name, paths / 1e6, per_path * 1e9,
                 per_path / sine);
  }
}
