// Saves and loads a graph of 100,000 nodes through the wide text and XML archives, and through
// cereal's XML, JSON and portable binary archives in the same run: each node holds a shared_ptr
// to one of 1,000 shared children and a unique_ptr to a polymorphic payload of one of three
// derived classes. Prints the median times, the bytes written and the ratios to cereal.
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/base_object.hpp>
#include <ormel/serialization/export.hpp>
#include <ormel/serialization/shared_ptr.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/unique_ptr.hpp>
#include <ormel/serialization/vector.hpp>

#include "bench_support.hpp"

#include <benchmark/benchmark.h>
#include <cereal/archives/json.hpp>
#include <cereal/archives/portable_binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace model {

using ormel::serialization::make_nvp;

// cereal uses the member serialize here, the ormel archives the free overload further down. A
// field added to one has to be added to the other under the same name, or the two libraries no
// longer save the same data. The same holds for the other model types.
struct child {
  int id = 0;
  std::string name;
  template <class Archive> void serialize(Archive& ar) {
    ar(cereal::make_nvp("id", id), cereal::make_nvp("name", name));
  }
};

// The virtual destructor lets a unique_ptr<payload> delete the derived objects correctly, and it
// makes the type polymorphic, so the derived class can be found at run time through a payload
// pointer.
struct payload {
  virtual ~payload() = default;
  int weight = 0;
  template <class Archive> void serialize(Archive& ar) { ar(cereal::make_nvp("weight", weight)); }
};

struct measure : payload {
  double value = 0;
  template <class Archive> void serialize(Archive& ar) {
    // base_class makes cereal run payload's own serialize on the base part, so weight goes out
    // before value. Loading runs this same function and so reads in the same order.
    ar(cereal::make_nvp("payload", cereal::base_class<payload>(this)),
       cereal::make_nvp("value", value));
  }
};

struct label : payload {
  std::string text;
  template <class Archive> void serialize(Archive& ar) {
    ar(cereal::make_nvp("payload", cereal::base_class<payload>(this)),
       cereal::make_nvp("text", text));
  }
};

struct range : payload {
  int low = 0;
  int high = 0;
  template <class Archive> void serialize(Archive& ar) {
    ar(cereal::make_nvp("payload", cereal::base_class<payload>(this)), cereal::make_nvp("low", low),
       cereal::make_nvp("high", high));
  }
};

// The unique_ptr makes a node movable but not copyable, so a vector of nodes can be moved or
// passed by reference but not copied.
struct node {
  int id = 0;
  std::shared_ptr<child> shared;
  std::unique_ptr<payload> data;
  template <class Archive> void serialize(Archive& ar) {
    // For shared, cereal writes a child in full the first time it meets the pointer and just an id
    // afterwards, so the nodes that shared a child share it again after loading.
    ar(cereal::make_nvp("id", id), cereal::make_nvp("shared", shared),
       cereal::make_nvp("data", data));
  }
};

} // namespace model

// For the ormel archives, found through the archives' namespace; cereal finds the members.
namespace ormel {
namespace serialization {

// One overload covers saving and loading, because & works in the direction of the archive it is
// applied to. The order of the fields is therefore the same both ways.
template <class Archive> void serialize(Archive& ar, model::child& c, const unsigned int) {
  ar& make_nvp("id", c.id) & make_nvp("name", c.name);
}

template <class Archive> void serialize(Archive& ar, model::payload& p, const unsigned int) {
  ar& make_nvp("weight", p.weight);
}

template <class Archive> void serialize(Archive& ar, model::measure& m, const unsigned int) {
  // The base part goes first and under the name "payload", as in cereal's member function, so both
  // libraries produce the same nesting.
  ar& make_nvp("payload", ormel::serialization::base_object<model::payload>(m));
  ar& make_nvp("value", m.value);
}

template <class Archive> void serialize(Archive& ar, model::label& l, const unsigned int) {
  ar& make_nvp("payload", ormel::serialization::base_object<model::payload>(l));
  ar& make_nvp("text", l.text);
}

template <class Archive> void serialize(Archive& ar, model::range& r, const unsigned int) {
  ar& make_nvp("payload", ormel::serialization::base_object<model::payload>(r));
  ar& make_nvp("low", r.low) & make_nvp("high", r.high);
}

template <class Archive> void serialize(Archive& ar, model::node& n, const unsigned int) {
  // The two pointers are passed as they are. The shared_ptr.hpp and unique_ptr.hpp headers
  // included above supply their handling, and the exported names below identify the class behind
  // data.
  ar& make_nvp("id", n.id) & make_nvp("shared", n.shared) & make_nvp("data", n.data);
}

} // namespace serialization
} // namespace ormel

// A node knows its data just as a payload, so each derived class is registered under a name that
// identifies it in the archive. Both libraries get the same names, which keeps their sizes
// comparable. A new payload class needs its export key, its cereal name and its cereal relation;
// cereal throws when it saves an unregistered type through a base pointer. The cereal
// registrations must stay after the includes of the cereal archives, because they bind to the
// archives known at that point.
ORMEL_CLASS_EXPORT_KEY(model::measure, "measure")
ORMEL_CLASS_EXPORT_KEY(model::label, "label")
ORMEL_CLASS_EXPORT_KEY(model::range, "range")
CEREAL_REGISTER_TYPE_WITH_NAME(model::measure, "measure")
CEREAL_REGISTER_TYPE_WITH_NAME(model::label, "label")
CEREAL_REGISTER_TYPE_WITH_NAME(model::range, "range")
CEREAL_REGISTER_POLYMORPHIC_RELATION(model::payload, model::measure)
CEREAL_REGISTER_POLYMORPHIC_RELATION(model::payload, model::label)
CEREAL_REGISTER_POLYMORPHIC_RELATION(model::payload, model::range)

namespace {

// Built on the first call and handed out by reference, since nodes can't be copied. The save and
// load benchmarks of both libraries use this one graph.
const std::vector<model::node>& graph() {
  static const std::vector<model::node> nodes = [] {
    // This vector goes away when the lambda returns; from then on the children are kept alive by
    // the nodes that point to them.
    std::vector<std::shared_ptr<model::child>> children(1000);
    for (int i = 0; i < 1000; ++i) {
      children[i] = std::make_shared<model::child>();
      children[i]->id = i;
      children[i]->name = "child-" + std::to_string(i);
    }
    std::vector<model::node> v(100000);
    for (int i = 0; i < 100000; ++i) {
      v[i].id = i;
      // 7919 has no factor in common with 1000, so 1,000 successive values of i reach each child
      // exactly once, in scattered order: i = 1 gives 919, i = 2 gives 838. Over 100,000 nodes
      // each child is shared by 100 of them. The largest product, 99,999 * 7919 = 791,892,081,
      // fits in a 32-bit int.
      v[i].shared = children[(i * 7919) % 1000];
      // The payload classes alternate, so neighbouring nodes differ in type: 33,334 measures,
      // 33,333 labels and 33,333 ranges.
      switch (i % 3) {
      case 0: {
        auto m = std::make_unique<model::measure>();
        m->value = i * 0.25;
        v[i].data = std::move(m);
        break;
      }
      case 1: {
        auto l = std::make_unique<model::label>();
        l->text = "label";
        v[i].data = std::move(l);
        break;
      }
      default: {
        auto r = std::make_unique<model::range>();
        // Gives signed numbers of growing length: node 5 holds -5 and 5, node 99,998 holds -99998
        // and 99998.
        r->low = -i;
        r->high = i;
        v[i].data = std::move(r);
      }
      }
      // Has to follow the switch, because data is null until one of the cases has set it. The
      // weights run from 0 to 99.
      v[i].data->weight = i % 100;
    }
    return v;
  }();
  return nodes;
}

using bench_support::bytes_written;

// The archive lives in an inner block so that its destructor has run before the text is taken;
// anything it writes on destruction is then part of the result.
template <class OArchive> std::wstring ormel_saved() {
  std::wostringstream os;
  {
    OArchive ar(os);
    ar << ormel::serialization::make_nvp("nodes", graph());
  }
  return os.str();
}

// Times the whole of ormel_saved, including the copy made by str(). cereal_save does the same with
// cereal_saved, so the extra cost falls on both sides.
template <class OArchive> void ormel_save(benchmark::State& state, const char* name) {
  std::int64_t size = 0;
  for (auto _ : state)
    size = static_cast<std::int64_t>(ormel_saved<OArchive>().size());
  bytes_written()[name] = size; // characters
}

template <class OArchive, class IArchive> void ormel_load(benchmark::State& state) {
  // The input is produced once, before the loop, so the load time contains no saving.
  const std::wstring text = ormel_saved<OArchive>();
  for (auto _ : state) {
    std::wistringstream is(text);
    // Declared inside the loop, so each iteration loads into an empty vector and also pays for
    // destroying the loaded nodes, payloads and children.
    std::vector<model::node> loaded;
    {
      IArchive ar(is);
      ar >> ormel::serialization::make_nvp("nodes", loaded);
    }
    benchmark::DoNotOptimize(loaded.data());
  }
}

// The inner block is needed: cereal's XML and JSON archives complete their output in the
// destructor, and str() taken earlier would return an unfinished document.
template <class Archive> std::string cereal_saved() {
  std::ostringstream os;
  {
    Archive ar(os);
    ar(cereal::make_nvp("nodes", graph()));
  }
  return os.str();
}

template <class Archive> void cereal_save(benchmark::State& state, const char* name) {
  std::int64_t size = 0;
  for (auto _ : state)
    size = static_cast<std::int64_t>(cereal_saved<Archive>().size());
  // These are narrow characters, so the length is in bytes, unlike the wide character counts that
  // ormel_save stores in the same map.
  bytes_written()[name] = size;
}

// Follows the steps of ormel_load with a narrow stream, so that the two loading times cover the
// same work.
template <class OArchive, class IArchive> void cereal_load(benchmark::State& state) {
  const std::string text = cereal_saved<OArchive>();
  for (auto _ : state) {
    std::istringstream is(text);
    std::vector<model::node> loaded;
    {
      IArchive ar(is);
      ar(cereal::make_nvp("nodes", loaded));
    }
    benchmark::DoNotOptimize(loaded.data());
  }
}

using namespace ormel::archive;

// The string names the entry for the size; the function's own name, ormel_text_save, is the key of
// its median and is looked up by main.
void ormel_text_save(benchmark::State& s) { ormel_save<text_woarchive>(s, "ormel text"); }
void ormel_text_load(benchmark::State& s) { ormel_load<text_woarchive, text_wiarchive>(s); }
void ormel_xml_save(benchmark::State& s) { ormel_save<xml_woarchive>(s, "ormel xml"); }
void ormel_xml_load(benchmark::State& s) { ormel_load<xml_woarchive, xml_wiarchive>(s); }
void cereal_xml_save(benchmark::State& s) {
  cereal_save<cereal::XMLOutputArchive>(s, "cereal xml");
}
void cereal_xml_load(benchmark::State& s) {
  cereal_load<cereal::XMLOutputArchive, cereal::XMLInputArchive>(s);
}
void cereal_json_save(benchmark::State& s) {
  cereal_save<cereal::JSONOutputArchive>(s, "cereal json");
}
void cereal_json_load(benchmark::State& s) {
  cereal_load<cereal::JSONOutputArchive, cereal::JSONInputArchive>(s);
}
void cereal_binary_save(benchmark::State& s) {
  cereal_save<cereal::PortableBinaryOutputArchive>(s, "cereal portable binary");
}
void cereal_binary_load(benchmark::State& s) {
  cereal_load<cereal::PortableBinaryOutputArchive, cereal::PortableBinaryInputArchive>(s);
}

} // namespace

// The reporter picks up the "median" aggregate, which the benchmark library computes from repeated
// runs, so the repetitions can't be dropped without losing the ratios. The unit makes the medians
// milliseconds.
#define GRAPH_BENCH(f)                                                                             \
  BENCHMARK(f)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
GRAPH_BENCH(ormel_text_save);
GRAPH_BENCH(ormel_text_load);
GRAPH_BENCH(ormel_xml_save);
GRAPH_BENCH(ormel_xml_load);
GRAPH_BENCH(cereal_xml_save);
GRAPH_BENCH(cereal_xml_load);
GRAPH_BENCH(cereal_json_save);
GRAPH_BENCH(cereal_json_load);
GRAPH_BENCH(cereal_binary_save);
GRAPH_BENCH(cereal_binary_load);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::median_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& m = reporter.medians;
  // Divides the two medians, so 0.50 means half of cereal's time. A benchmark that was filtered
  // out has no entry, and the ratio is then 0.0.
  const auto ratio = [&m](const char* ours, const char* theirs) {
    const auto a = m.find(ours), b = m.find(theirs);
    return a == m.end() || b == m.end() ? 0.0 : a->second / b->second;
  };
  std::printf("\nbytes written (ormel: wide characters):");
  for (const auto& [name, size] : bytes_written())
    std::printf("  %s %lld", name.c_str(), static_cast<long long>(size));
  // Four ratios in the order of the format string: text save and load, then XML save and load,
  // with cereal's XML archive as the divisor throughout.
  std::printf(
      "\nratios to cereal XML (goal: <= 1.0): text save %.2f load %.2f, xml save %.2f "
      "load %.2f\n",
      ratio("ormel_text_save", "cereal_xml_save"), ratio("ormel_text_load", "cereal_xml_load"),
      ratio("ormel_xml_save", "cereal_xml_save"), ratio("ormel_xml_load", "cereal_xml_load"));
  std::printf("text archive to cereal JSON (goal: <= 0.5): save %.2f load %.2f\n",
              ratio("ormel_text_save", "cereal_json_save"),
              ratio("ormel_text_load", "cereal_json_load"));
  // Reuses the text medians with another divisor; no further runs are needed.
  std::printf("to cereal portable binary (no goal): text save %.2f load %.2f\n",
              ratio("ormel_text_save", "cereal_binary_save"),
              ratio("ormel_text_load", "cereal_binary_load"));
  benchmark::Shutdown();
  return 0;
}
