// Fuzz target: probelib's command line. The input, split at NUL bytes, is the arguments after
// the program name; the parameters are read from them and the run_test path they leave is
// applied to a small test tree. Only the documented refusals may be thrown: a random seed that is
// not a number (std::bad_cast) and a time limit that is not a whole number of seconds
// (framework::setup_error).
#include <ormel/test/framework.hpp>
#include <ormel/test/test_case_filter.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace ut = ormel::unit_test;

namespace {

// master / {alpha / {one, two}, beta / {gamma / {three}}, four}, every unit of it listed.
const std::vector<ut::test_unit*>& small_tree() {
  static const std::vector<ut::test_unit*> units = [] {
    const auto make_case = [](const char* name) {
      return new ut::test_case(name, ut::callback0<ut::ut_detail::unused>([] {}));
    };
    ut::master_test_suite_t& master = ut::framework::master_test_suite();
    auto* const alpha = new ut::test_suite("alpha");
    auto* const one = make_case("one");
    auto* const two = make_case("two");
    auto* const beta = new ut::test_suite("beta");
    auto* const gamma = new ut::test_suite("gamma");
    auto* const three = make_case("three");
    auto* const four = make_case("four");
    alpha->add(one);
    alpha->add(two);
    gamma->add(three);
    beta->add(gamma);
    master.add(alpha);
    master.add(beta);
    master.add(four);
    return std::vector<ut::test_unit*>{&master, alpha, one, two, beta, gamma, three, four};
  }();
  return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each input starts from a tree with every unit enabled, as a program does.
  for (ut::test_unit* unit : small_tree())
    unit->enabled = true;
  std::vector<std::string> arguments(1, "prog");
  arguments.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      arguments.emplace_back();
    else
      arguments.back() += static_cast<char>(data[i]);
  }
  std::vector<char*> argv;
  for (std::string& a : arguments)
    argv.push_back(&a[0]);
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  try {
    ut::runtime_config::init(&argc, argv.data());
  } catch (const std::bad_cast&) {
    return 0;
  } catch (const ut::framework::setup_error&) {
    return 0;
  }
  if (argc < 1 || argc > static_cast<int>(arguments.size()) || argv[argc] != nullptr)
    std::abort(); // the arguments left are not a command line
  const ut::const_string run_test = ut::runtime_config::test_to_run();
  if (!run_test.is_empty()) {
    ut::test_case_filter filter(run_test);
    ut::traverse_test_tree(small_tree().front()->id, filter);
  }
  ut::runtime_config::init(nullptr, nullptr); // no view into this input's arguments remains
  return 0;
}
