// What the archive benchmarks share: the 200,000 records, the bytes each archive wrote, and a
// reporter that keeps the medians so that the ratios can be printed after the runs.
#ifndef ORMEL_BENCH_BENCH_SUPPORT_HPP
#define ORMEL_BENCH_BENCH_SUPPORT_HPP

#include <ormel/serialization/nvp.hpp>

#include <benchmark/benchmark.h>
#include <cereal/cereal.hpp>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct record {
  int id = 0;
  double value = 0;
  std::string name;
  std::vector<int> tags;
};

// For the ormel archives (found through the archives' namespace).
namespace ormel {
namespace serialization {
template <class Archive> void serialize(Archive& ar, record& r, const unsigned int) {
  ar& make_nvp("id", r.id) & make_nvp("value", r.value) & make_nvp("name", r.name) &
      make_nvp("tags", r.tags);
}
} // namespace serialization
} // namespace ormel

// For cereal (found through the record's namespace).
template <class Archive> void serialize(Archive& ar, record& r) {
  ar(cereal::make_nvp("id", r.id), cereal::make_nvp("value", r.value),
     cereal::make_nvp("name", r.name), cereal::make_nvp("tags", r.tags));
}

namespace bench_support {

inline const std::vector<record>& records() {
  static const std::vector<record> data = [] {
    std::vector<record> v(200000);
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "item-%07d", i); // 12 characters
      v[i] = {i, i * 1.37 + 0.1, name, {i, 2 * i, i % 7}};
    }
    return v;
  }();
  return data;
}

inline std::map<std::string, std::int64_t>& bytes_written() {
  static std::map<std::string, std::int64_t> bytes;
  return bytes;
}

// Keeps the medians of the repeated runs so that the ratios can be printed after them.
class median_reporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> medians; // milliseconds, by benchmark name
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace bench_support

#endif
