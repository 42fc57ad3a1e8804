// For a library that has GCC's C++ runtime linked in. As it loads, that runtime sets 73 kB aside
// for exceptions and never gives them back: a host that reloads the library would lose them each
// time.

// NOLINTBEGIN(bugprone-reserved-identifier)
namespace __gnu_cxx {
void __freeres() noexcept;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

[[gnu::destructor]] void free_runtime_reserve() { __gnu_cxx::__freeres(); }

}  // namespace
