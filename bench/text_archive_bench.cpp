// Saves and loads 200,000 small records through the wide text and XML archives, over a wide
// string stream and over a file, through cereal's JSON and XML archives, and through a
// hand-written loop over a wide stream, in the same run; prints the median times, the bytes
// written and the ratios with their goals.
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>

#include "bench_support.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bench_support;

// Times save() once per iteration and keeps the size it returned last. The size goes into the
// shared bytes_written() map under name, which is a display label and not the benchmark's function
// name. Repeated runs of the same benchmark overwrite one entry, so main prints a single size per
// label.
template <class Saver> void save_bench(benchmark::State& state, const char* name, Saver save) {
  std::int64_t size = 0;
  for (auto _ : state)
    size = save();
  bytes_written()[name] = size;
  state.counters["bytes"] = static_cast<double>(size);
}

// Builds the input for the stream loading benchmarks, outside their timed loops. The inner scope
// ends the archive before str() is taken, so that whatever it writes on destruction is part of the
// text.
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
    // tellp() counts wide characters, so it is multiplied by the width of wchar_t: with a 4-byte
    // wchar_t, 10 characters count as 40 bytes. Asking for the position also avoids copying the
    // text out of the stream.
    return static_cast<std::int64_t>(os.tellp()) * static_cast<std::int64_t>(sizeof(wchar_t));
  });
}

// Saves once with OArchive before the loop, then times IArchive on that same text. An iteration
// includes making the stream from the text, constructing the archive and freeing the loaded
// records, since all of them live inside the loop body.
template <class OArchive, class IArchive> void load_from_stream(benchmark::State& state) {
  const std::wstring text = ormel_text<OArchive>();
  for (auto _ : state) {
    std::wistringstream is(text);
    IArchive ar(is);
    std::vector<record> loaded;
    ar >> ormel::serialization::make_nvp("records", loaded);
    // Makes the loaded data count as used, so that the compiler can't drop the work that produced
    // it.
    benchmark::DoNotOptimize(loaded.data());
  }
}

// A relative path, so the file lands in the working directory. All file benchmarks share it and
// overwrite each other's contents; main removes it after the runs.
const char* bench_file() { return "text_archive_bench.tmp"; }

// Writes the records to the benchmark's file with write(stream); returns the file's size in bytes.
template <class Write> std::int64_t write_file(Write write) {
  {
    // The inner scope closes the stream before the file is opened again; otherwise characters
    // still in its buffer would be missing from the size.
    std::wofstream file(bench_file());
    write(file);
  }
  // Opened at its end, so the first tellg() is already the size. If the file can't be opened,
  // tellg() gives -1 and that is returned.
  std::ifstream in(bench_file(), std::ios::binary | std::ios::ate);
  return static_cast<std::int64_t>(in.tellg());
}

// The archive is a local, so it is finished when this returns, while write_file still holds the
// stream open.
template <class OArchive> void archive_write(std::wostream& os) {
  OArchive ar(os);
  ar << ormel::serialization::make_nvp("records", records());
}

// The timed part is all of write_file: opening, saving, closing and asking for the size.
template <class OArchive> void save_to_file(benchmark::State& state, const char* name) {
  save_bench(state, name, [] { return write_file(archive_write<OArchive>); });
}

// Writes the file with the archive's own saving first, so that it runs alone too.
template <class OArchive, class IArchive> void load_from_file(benchmark::State& state) {
  // The shared file may hold another format left by an earlier benchmark, so it is rewritten here,
  // before the timing starts.
  write_file(archive_write<OArchive>);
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
void ormel_load_file(benchmark::State& state) {
  load_from_file<text_woarchive, text_wiarchive>(state);
}
void ormel_xml_save_wstringstream(benchmark::State& state) {
  save_to_stream<xml_woarchive>(state, "ormel xml");
}
void ormel_xml_load_wstringstream(benchmark::State& state) {
  load_from_stream<xml_woarchive, xml_wiarchive>(state);
}
void ormel_xml_save_file(benchmark::State& state) {
  save_to_file<xml_woarchive>(state, "ormel xml file");
}
void ormel_xml_load_file(benchmark::State& state) {
  load_from_file<xml_woarchive, xml_wiarchive>(state);
}

// The hand-written loop: the text archive's layout (count, then id, value, name length, name,
// tag count and tags per record), numbers converted with to_chars and from_chars, the wide
// characters written and read in one piece.
class hand_writer {
public:
  // Appends one number and the space that ends it. For a double, to_chars gives the shortest text
  // that reads back to the same value, at most 24 characters, and a 64-bit count needs at most 20
  // digits, so 32 are enough. The append widens each char to wchar_t.
  template <class Number> void number(Number n) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.append(digits, end);
    text_ += L' ';
  }
  // The space after the text only keeps the layout uniform: the reader takes the string by its
  // length, so spaces inside it would do no harm.
  void chars(const std::string& s) {
    text_.append(s.begin(), s.end());
    text_ += L' ';
  }
  const std::wstring& text() const { return text_; }

private:
  std::wstring text_;
};

// The order of fields here is the format, and hand_read must follow it exactly. After the leading
// "200000 ", the first record comes out as "0 0.1 12 item-0000000 3 0 0 0 ": id, value, name
// length, name, tag count and three tags.
void hand_write(std::wostream& os) {
  hand_writer w;
  w.number(records().size());
  for (const record& r : records()) {
    w.number(r.id);
    w.number(r.value);
    w.number(r.name.size());
    w.chars(r.name);
    w.number(r.tags.size());
    for (const int tag : r.tags)
      w.number(tag);
  }
  os.write(w.text().data(), static_cast<std::streamsize>(w.text().size()));
}

class hand_reader {
public:
  // Takes the whole stream into memory through its buffer, which skips no white space, so
  // positions in text_ match what was written.
  explicit hand_reader(std::wistream& is)
      : text_(std::istreambuf_iterator<wchar_t>(is), std::istreambuf_iterator<wchar_t>()) {}
  // Copies characters up to the next space into a narrow buffer, steps over the space and
  // converts. From "12 item" it returns 12 and leaves pos_ at 3, on the "i". If nothing can be
  // converted, as at the end of the text, value stays zero.
  template <class Number> Number number() {
    char digits[32];
    std::size_t n = 0;
    while (pos_ < text_.size() && text_[pos_] != L' ' && n < sizeof digits)
      digits[n++] = static_cast<char>(text_[pos_++]);
    ++pos_;
    Number value{};
    std::from_chars(digits, digits + n, value);
    return value;
  }
  std::string chars(std::size_t length) {
    // number() steps past a separator even at the end of the text, so pos_ can exceed the size.
    // Both bounds are clamped to keep the iterators in range, and reading past the end gives an
    // empty string.
    const std::size_t begin = std::min(pos_, text_.size());
    const std::size_t end = std::min(begin + length, text_.size());
    // Skips the space that chars() in the writer put after the string: 12 characters starting at
    // 20 leave pos_ at 33.
    pos_ = end + 1;
    return std::string(text_.begin() + begin, text_.begin() + end);
  }

private:
  std::wstring text_;
  std::size_t pos_ = 0;
};

// Mirrors hand_write field by field. Each count comes before its items, so the vectors are sized
// once and filled in place.
std::vector<record> hand_read(std::wistream& is) {
  hand_reader r(is);
  std::vector<record> loaded(r.number<std::size_t>());
  for (record& one : loaded) {
    one.id = r.number<int>();
    one.value = r.number<double>();
    // The length is an argument, so it is read, and pos_ moved on to the name, before chars()
    // starts.
    one.name = r.chars(r.number<std::size_t>());
    one.tags.resize(r.number<std::size_t>());
    for (int& tag : one.tags)
      tag = r.number<int>();
  }
  return loaded;
}

void hand_save_wstringstream(benchmark::State& state) {
  save_bench(state, "hand-written", [] {
    std::wostringstream os;
    hand_write(os);
    return static_cast<std::int64_t>(os.tellp()) * static_cast<std::int64_t>(sizeof(wchar_t));
  });
}
// Has the same shape as load_from_stream, with the text made before the timing, so that the two
// medians can be compared.
void hand_load_wstringstream(benchmark::State& state) {
  std::wostringstream os;
  hand_write(os);
  const std::wstring text = os.str();
  for (auto _ : state) {
    std::wistringstream is(text);
    const std::vector<record> loaded = hand_read(is);
    benchmark::DoNotOptimize(loaded.data());
  }
}
void hand_save_file(benchmark::State& state) {
  save_bench(state, "hand-written file", [] { return write_file(hand_write); });
}
void hand_load_file(benchmark::State& state) {
  write_file(hand_write);
  for (auto _ : state) {
    std::wifstream file(bench_file());
    const std::vector<record> loaded = hand_read(file);
    benchmark::DoNotOptimize(loaded.data());
  }
}

// The scope matters here: cereal's JSON and XML output archives complete their document in the
// destructor, so str() must come after it.
template <class Archive> std::string cereal_text() {
  std::ostringstream os;
  {
    Archive ar(os);
    ar(cereal::make_nvp("records", records()));
  }
  return os.str();
}

// The text is narrow, so its length is already the number of bytes.
template <class Archive> void cereal_save(benchmark::State& state, const char* name) {
  save_bench(state, name, [] { return static_cast<std::int64_t>(cereal_text<Archive>().size()); });
}

template <class OArchive, class IArchive> void cereal_load(benchmark::State& state) {
  const std::string text = cereal_text<OArchive>();
  for (auto _ : state) {
    std::istringstream is(text);
    // Cereal's input archives parse the document in their constructor, so constructing one belongs
    // inside the timed loop.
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

} // namespace

// The function's name is the key under which the reporter stores the median and main looks it up,
// so a rename must be made in both places. The repetitions are what produce a median, and the
// millisecond unit is what the printed tables assume.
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
// These four names must be "hand_" plus the same endings as the ormel benchmarks, because main
// builds both names from one ending.
BENCHMARK(hand_save_wstringstream)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(hand_load_wstringstream)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(hand_save_file)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(hand_load_file)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  median_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::remove(bench_file());

  const auto& m = reporter.medians;
  // A lower ratio is better for the first benchmark: medians of 30 and 40 ms give 0.75. If either
  // median is missing, for instance because a filter left that benchmark out, the result is 0.
  const auto ratio = [&m](const char* ours, const char* theirs) {
    const auto a = m.find(ours), b = m.find(theirs);
    return a == m.end() || b == m.end() ? 0.0 : a->second / b->second;
  };
  // One row: the two medians, their ratio and the goal (0: none).
  const auto row = [&](const char* label, const char* ours, const char* theirs, double goal) {
    const double r = ratio(ours, theirs);
    // The count() tests come first because at() throws for a missing name.
    std::printf("  %-34s %9.1f %9.1f %6.2f", label, m.count(ours) ? m.at(ours) : 0.0,
                m.count(theirs) ? m.at(theirs) : 0.0, r);
    if (goal > 0)
      std::printf("   goal <= %.2f %s", goal, r <= goal ? "(met)" : "(not met)");
    std::printf("\n");
    return r;
  };
  std::printf("\nbytes written:");
  // Filled by the saving benchmarks alone, and printed in the alphabetical order of the labels.
  for (const auto& [name, size] : bytes_written())
    std::printf("  %s %lld", name.c_str(), static_cast<long long>(size));
  std::printf("\n\n%-36s %9s %9s %6s\n", "text archive / cereal JSON", "ms", "ms", "ratio");
  row("save, wide string stream", "ormel_save_wstringstream", "cereal_json_save", 0.75);
  // Cereal is measured over string streams only, so the file rows are set against those same
  // medians.
  row("save, file", "ormel_save_file", "cereal_json_save", 0.75);
  row("load, wide string stream", "ormel_load_wstringstream", "cereal_json_load", 0.30);
  row("load, file", "ormel_load_file", "cereal_json_load", 0.30);
  std::printf("%-36s %9s %9s %6s\n", "XML archive / cereal XML", "ms", "ms", "ratio");
  row("save, wide string stream", "ormel_xml_save_wstringstream", "cereal_xml_save", 0.5);
  row("save, file", "ormel_xml_save_file", "cereal_xml_save", 0);
  row("load, wide string stream", "ormel_xml_load_wstringstream", "cereal_xml_load", 0.6);
  row("load, file", "ormel_xml_load_file", "cereal_xml_load", 0.8);
  // Each archive beside the hand-written loop over the same kind of stream.
  for (const char* archive : {"text", "XML"}) {
    const std::string prefix = archive == std::string("text") ? "ormel_" : "ormel_xml_";
    // The padding of 8 or 9 makes up for "text" being one letter longer than "XML", so both
    // headings have the same width.
    std::printf("%s archive / hand-written loop%*s %9s %9s %6s\n", archive,
                archive == std::string("text") ? 8 : 9, "", "ms", "ms", "ratio");
    // Start values that the first ordinary ratio replaces on both sides.
    double low = 1e9, high = 0;
    const std::pair<const char*, const char*> kinds[] = {
        {"save_wstringstream", "save, wide string stream"},
        {"save_file", "save, file"},
        {"load_wstringstream", "load, wide string stream"},
        {"load_file", "load, file"}};
    for (const auto& [what, label] : kinds) {
      // "ormel_xml_" and "load_file" give "ormel_xml_load_file", set against "hand_load_file". The
      // names are only looked up at run time, so a misspelt one shows as 0.0 and not as a compile
      // error.
      const std::string ours = prefix + what, theirs = std::string("hand_") + what;
      // The hand-written loop uses the text layout in both passes. Only the XML pass has a goal,
      // 2.5 for each row.
      const double r =
          row(label, ours.c_str(), theirs.c_str(), archive == std::string("text") ? 0 : 2.5);
      low = std::min(low, r);
      high = std::max(high, r);
    }
    std::printf("  %-34s %.2f-%.2f\n", "range", low, high);
  }
  benchmark::Shutdown();
  // A missed goal shows only in the printed table; the exit status stays 0.
  return 0;
}
