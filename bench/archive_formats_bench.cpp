// Saves and loads the 200,000 records of the text archive benchmark through the narrow text and
// XML archives and the binary archive, to a string stream and to a file, and through cereal's
// JSON, XML and portable binary archives in the same run; prints the median times, the bytes
// written and the ratios to cereal's archives.
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>

#include "bench_support.hpp"

#include <benchmark/benchmark.h>
#include <cereal/archives/json.hpp>
#include <cereal/archives/portable_binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench_support;

// How each library saves the records to a stream and loads them from one.
struct ormel_io {
  // Static and templated on the archive alone, so the benchmark templates below can take either
  // library as their Io parameter without an object of it.
  template <class OArchive> static void save(std::ostream& os) {
    OArchive ar(os);
    ar << ormel::serialization::make_nvp("records", records());
  }
  template <class IArchive> static void load(std::istream& is, std::vector<record>& loaded) {
    IArchive ar(is);
    ar >> ormel::serialization::make_nvp("records", loaded);
  }
};
// Mirrors ormel_io member for member. cereal uses the call operator for both directions, where the
// ormel archives take << and >>.
struct cereal_io {
  template <class OArchive> static void save(std::ostream& os) {
    // cereal's JSON and XML output archives finish their document in the destructor. As a local,
    // the archive is gone when save returns, so callers may then take the stream's text or
    // position.
    OArchive ar(os);
    ar(cereal::make_nvp("records", records()));
  }
  template <class IArchive> static void load(std::istream& is, std::vector<record>& loaded) {
    IArchive ar(is);
    ar(cereal::make_nvp("records", loaded));
  }
};

// Makes the input for load_from_stream, outside its timed loop.
template <class Io, class OArchive> std::string saved() {
  std::ostringstream os;
  // Io is a dependent type, so without the template keyword the < would be parsed as a comparison.
  Io::template save<OArchive>(os);
  return os.str();
}

template <class Io, class OArchive> void save_to_stream(benchmark::State& state, const char* name) {
  std::int64_t size = 0;
  for (auto _ : state) {
    // A new stream per iteration starts empty, so the position read below is the size of one save
    // and not a running total. Its construction and destruction are timed too.
    std::ostringstream os;
    Io::template save<OArchive>(os);
    size = static_cast<std::int64_t>(os.tellp());
  }
  // These keys have a space ("ormel_text stream") and are separate from the benchmark names that
  // key the medians ("ormel_text_save_stream"). Repeated runs overwrite the same entry.
  bytes_written()[name] = size;
  state.counters["bytes"] = static_cast<double>(size);
}

template <class Io, class OArchive, class IArchive> void load_from_stream(benchmark::State& state) {
  // Saved here by the matching output archive before timing starts, so this benchmark also works
  // when a filter leaves the save benchmarks out.
  const std::string data = saved<Io, OArchive>();
  for (auto _ : state) {
    // The string stream takes its own copy of data, and that copy is part of the measured time for
    // both libraries.
    std::istringstream is(data);
    std::vector<record> loaded;
    Io::template load<IArchive>(is, loaded);
    // Makes the result count as used, so the compiler can't drop the load.
    benchmark::DoNotOptimize(loaded.data());
  }
}

// One name, relative to the working directory, serves every format. The file benchmarks therefore
// write the file themselves before they read it, and main removes it at the end.
const char* bench_file() { return "archive_formats_bench.tmp"; }

template <class Io, class OArchive> void save_to_file(benchmark::State& state, const char* name) {
  std::int64_t size = 0;
  for (auto _ : state) {
    // Opening for output truncates what an earlier iteration or another format left. Binary mode
    // keeps line ends untranslated, so the position below matches the bytes stored.
    std::ofstream file(bench_file(), std::ios::binary);
    Io::template save<OArchive>(file);
    // Read after save has destroyed the archive, so text written by its destructor is counted. The
    // file closes at the end of the iteration, inside the timed part.
    size = static_cast<std::int64_t>(file.tellp());
  }
  bytes_written()[name] = size;
}

// Writes its own input instead of relying on save_to_file, since the shared file may hold another
// format by then.
template <class Io, class OArchive, class IArchive> void load_from_file(benchmark::State& state) {
  {
    // The enclosing block closes the file, which flushes it, before the first iteration opens it
    // for reading.
    std::ofstream file(bench_file(), std::ios::binary);
    Io::template save<OArchive>(file);
  }
  for (auto _ : state) {
    std::ifstream file(bench_file(), std::ios::binary);
    std::vector<record> loaded;
    Io::template load<IArchive>(file, loaded);
    benchmark::DoNotOptimize(loaded.data());
  }
}

namespace oa = ormel::archive;

// One format of one library: its four benchmarks.
#define ARCHIVE_BENCHMARKS(name, io, oarchive, iarchive)                                           \
  void name##_save_stream(benchmark::State& state) {                                               \
    save_to_stream<io, oarchive>(state, #name " stream");                                          \
  }                                                                                                \
  void name##_load_stream(benchmark::State& state) {                                               \
    load_from_stream<io, oarchive, iarchive>(state);                                               \
  }                                                                                                \
  void name##_save_file(benchmark::State& state) {                                                 \
    save_to_file<io, oarchive>(state, #name " file");                                              \
  }                                                                                                \
  void name##_load_file(benchmark::State& state) {                                                 \
    load_from_file<io, oarchive, iarchive>(state);                                                 \
  }                                                                                                \
  BENCHMARK(name##_save_stream)                                                                    \
      ->Repetitions(5)                                                                             \
      ->ReportAggregatesOnly(true)                                                                 \
      ->Unit(benchmark::kMillisecond);                                                             \
  BENCHMARK(name##_load_stream)                                                                    \
      ->Repetitions(5)                                                                             \
      ->ReportAggregatesOnly(true)                                                                 \
      ->Unit(benchmark::kMillisecond);                                                             \
  BENCHMARK(name##_save_file)                                                                      \
      ->Repetitions(5)                                                                             \
      ->ReportAggregatesOnly(true)                                                                 \
      ->Unit(benchmark::kMillisecond);                                                             \
  BENCHMARK(name##_load_file)                                                                      \
      ->Repetitions(5)                                                                             \
      ->ReportAggregatesOnly(true)                                                                 \
      ->Unit(benchmark::kMillisecond)

// Each use defines and registers four functions, here ormel_text_save_stream,
// ormel_text_load_stream, ormel_text_save_file and ormel_text_load_file. Those names key the
// medians, and main rebuilds them from the prefixes in its goal table, so a rename has to be made
// in both places.
ARCHIVE_BENCHMARKS(ormel_text, ormel_io, oa::text_oarchive, oa::text_iarchive);
ARCHIVE_BENCHMARKS(ormel_xml, ormel_io, oa::xml_oarchive, oa::xml_iarchive);
ARCHIVE_BENCHMARKS(ormel_binary, ormel_io, oa::binary_oarchive, oa::binary_iarchive);
ARCHIVE_BENCHMARKS(cereal_json, cereal_io, cereal::JSONOutputArchive, cereal::JSONInputArchive);
ARCHIVE_BENCHMARKS(cereal_xml, cereal_io, cereal::XMLOutputArchive, cereal::XMLInputArchive);
ARCHIVE_BENCHMARKS(cereal_binary, cereal_io, cereal::PortableBinaryOutputArchive,
                   cereal::PortableBinaryInputArchive);

} // namespace

int main(int argc, char** argv) {
  // Handles the --benchmark_ options, among them a filter, so some of the medians looked up below
  // may be absent.
  benchmark::Initialize(&argc, argv);
  median_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Done after the last run because the file benchmarks share this file. The result is ignored:
  // with the file benchmarks filtered out there is nothing to remove.
  std::remove(bench_file());

  const auto& m = reporter.medians;
  // Median of ours divided by median of theirs: 30 ms against 60 ms gives 0.50, so below 1 means
  // ormel was faster. If either benchmark did not run the result is 0.0, which stands for no data.
  const auto ratio = [&m](const std::string& ours, const std::string& theirs) {
    const auto a = m.find(ours), b = m.find(theirs);
    return a == m.end() || b == m.end() ? 0.0 : a->second / b->second;
  };
  std::printf("\nbytes written:\n");
  for (const auto& [name, size] : bytes_written())
    std::printf("  %-36s %lld\n", name.c_str(), static_cast<long long>(size));
  struct goal {
    const char* ours;
    const char* theirs;
    double save, load;
  };
  // A goal is the highest wanted ratio: 0.4 for saving ormel_text asks for at most 40% of
  // cereal_json's time. The goals are printed beside the ratios but not compared with them, and
  // they don't affect the exit status.
  const goal goals[] = {{"ormel_binary", "cereal_binary", 1.0, 1.0},
                        {"ormel_text", "cereal_json", 0.4, 0.15},
                        {"ormel_xml", "cereal_xml", 0.5, 0.8}};
  for (const goal& g : goals) {
    std::printf("%s / %s (goal: save <= %.2f, load <= %.2f):\n", g.ours, g.theirs, g.save, g.load);
    // The keys are put together as prefix, operation and medium, for example "ormel_text" + "_" +
    // "save" + "_stream".
    for (const char* op : {"save", "load"})
      std::printf("  %s: string stream %.2f, file %.2f\n", op,
                  ratio(std::string(g.ours) + "_" + op + "_stream",
                        std::string(g.theirs) + "_" + op + "_stream"),
                  ratio(std::string(g.ours) + "_" + op + "_file",
                        std::string(g.theirs) + "_" + op + "_file"));
  }
  benchmark::Shutdown();
  return 0;
}
