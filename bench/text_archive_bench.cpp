// Saves and loads 200,000 small records through the wide text and XML archives, over a wide
// string stream and over a file, and through cereal's JSON and XML archives in the same run;
// prints the median times, the bytes written and the ratios to cereal's JSON and XML archives.
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>

#include <benchmark/benchmark.h>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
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

namespace {

const std::vector<record>& records() {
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

std::map<std::string, std::int64_t>& bytes_written() {
  static std::map<std::string, std::int64_t> bytes;
  return bytes;
}

template <class Saver> void save_bench(benchmark::State& state, const char* name, Saver save) {
  std::int64_t size = 0;
  for (auto _ : state)
    size = save();
  bytes_written()[name] = size;
  state.counters["bytes"] = static_cast<double>(size);
}

template <class OArchive> std::wstring ormel_text() {
  std::wostringstream os;
  {
    OArchive ar(os);
    ar << ormel::serialization::make_nvp("records", records());
  }
  return os.str();
}

template <class OArchive> void save_to_stream(benchmark::State& state, const char* name) {
  save_bench(state, name, [] {
    std::wostringstream os;
    {
      OArchive ar(os);
      ar << ormel::serialization::make_nvp("records", records());
    }
    return static_cast<std::int64_t>(os.tellp()) * static_cast<std::int64_t>(sizeof(wchar_t));
  });
}

template <class OArchive, class IArchive> void load_from_stream(benchmark::State& state) {
  const std::wstring text = ormel_text<OArchive>();
  for (auto _ : state) {
    std::wistringstream is(text);
    IArchive ar(is);
    std::vector<record> loaded;
    ar >> ormel::serialization::make_nvp("records", loaded);
    benchmark::DoNotOptimize(loaded.data());
  }
}

const char* bench_file() { return "text_archive_bench.tmp"; }

template <class OArchive> void save_to_file(benchmark::State& state, const char* name) {
  save_bench(state, name, [] {
    std::wofstream file(bench_file());
    {
      OArchive ar(file);
      ar << ormel::serialization::make_nvp("records", records());
    }
    file.close();
    std::ifstream in(bench_file(), std::ios::binary | std::ios::ate);
    return static_cast<std::int64_t>(in.tellg());
  });
}

// Reads the file that the save benchmark of the same archive left.
template <class IArchive> void load_from_file(benchmark::State& state) {
  for (auto _ : state) {
    std::wifstream file(bench_file());
    IArchive ar(file);
    std::vector<record> loaded;
    ar >> ormel::serialization::make_nvp("records", loaded);
    benchmark::DoNotOptimize(loaded.data());
  }
}

using ormel::archive::text_wiarchive;
using ormel::archive::text_woarchive;
using ormel::archive::xml_wiarchive;
using ormel::archive::xml_woarchive;

void ormel_save_wstringstream(benchmark::State& state) {
  save_to_stream<text_woarchive>(state, "ormel text");
}
void ormel_load_wstringstream(benchmark::State& state) {
  load_from_stream<text_woarchive, text_wiarchive>(state);
}
void ormel_save_file(benchmark::State& state) {
  save_to_file<text_woarchive>(state, "ormel text file");
}
void ormel_load_file(benchmark::State& state) { load_from_file<text_wiarchive>(state); }
void ormel_xml_save_wstringstream(benchmark::State& state) {
  save_to_stream<xml_woarchive>(state, "ormel xml");
}
void ormel_xml_load_wstringstream(benchmark::State& state) {
  load_from_stream<xml_woarchive, xml_wiarchive>(state);
}
void ormel_xml_save_file(benchmark::State& state) {
  save_to_file<xml_woarchive>(state, "ormel xml file");
}
void ormel_xml_load_file(benchmark::State& state) { load_from_file<xml_wiarchive>(state); }

template <class Archive> std::string cereal_text() {
  std::ostringstream os;
  {
    Archive ar(os);
    ar(cereal::make_nvp("records", records()));
  }
  return os.str();
}

template <class Archive> void cereal_save(benchmark::State& state, const char* name) {
  save_bench(state, name, [] { return static_cast<std::int64_t>(cereal_text<Archive>().size()); });
}

template <class OArchive, class IArchive> void cereal_load(benchmark::State& state) {
  const std::string text = cereal_text<OArchive>();
  for (auto _ : state) {
    std::istringstream is(text);
    IArchive ar(is);
    std::vector<record> loaded;
    ar(cereal::make_nvp("records", loaded));
    benchmark::DoNotOptimize(loaded.data());
  }
}

void cereal_json_save(benchmark::State& state) {
  cereal_save<cereal::JSONOutputArchive>(state, "cereal json");
}
void cereal_json_load(benchmark::State& state) {
  cereal_load<cereal::JSONOutputArchive, cereal::JSONInputArchive>(state);
}
void cereal_xml_save(benchmark::State& state) {
  cereal_save<cereal::XMLOutputArchive>(state, "cereal xml");
}
void cereal_xml_load(benchmark::State& state) {
  cereal_load<cereal::XMLOutputArchive, cereal::XMLInputArchive>(state);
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

} // namespace

BENCHMARK(ormel_save_wstringstream)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_load_wstringstream)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_save_file)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_load_file)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_xml_save_wstringstream)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_xml_load_wstringstream)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_xml_save_file)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ormel_xml_load_file)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cereal_json_save)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cereal_json_load)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cereal_xml_save)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cereal_xml_load)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  median_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::remove(bench_file());

  const auto& m = reporter.medians;
  const auto ratio = [&m](const char* ours, const char* theirs) {
    const auto a = m.find(ours), b = m.find(theirs);
    return a == m.end() || b == m.end() ? 0.0 : a->second / b->second;
  };
  const char* const json_save = "cereal_json_save";
  const char* const json_load = "cereal_json_load";
  std::printf("\nbytes written:");
  for (const auto& [name, size] : bytes_written())
    std::printf("  %s %lld", name.c_str(), static_cast<long long>(size));
  std::printf("\nratios to cereal JSON (goal: save <= 0.75, load <= 0.30):\n");
  std::printf("  save, wide string stream %.2f, file %.2f\n",
              ratio("ormel_save_wstringstream", json_save), ratio("ormel_save_file", json_save));
  std::printf("  load, wide string stream %.2f, file %.2f\n",
              ratio("ormel_load_wstringstream", json_load), ratio("ormel_load_file", json_load));
  std::printf("XML archive, ratios to cereal XML:\n");
  std::printf("  save, wide string stream %.2f, file %.2f\n",
              ratio("ormel_xml_save_wstringstream", "cereal_xml_save"),
              ratio("ormel_xml_save_file", "cereal_xml_save"));
  std::printf("  load, wide string stream %.2f, file %.2f\n",
              ratio("ormel_xml_load_wstringstream", "cereal_xml_load"),
              ratio("ormel_xml_load_file", "cereal_xml_load"));
  benchmark::Shutdown();
  return 0;
}
