// A program that saves a small document of shared, cyclic and polymorphic objects to a file with
// the narrow text, the narrow XML or the binary archive, loads it back from the file and prints
// what the loaded graph holds and which of its pointers meet ("load" only loads the file).
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/serialization/export.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/shared_ptr.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/unique_ptr.hpp>
#include <ormel/serialization/vector.hpp>
#include <ormel/serialization/version.hpp>
#include <ormel/serialization/weak_ptr.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using ormel::serialization::make_nvp;

namespace plan {

// What a node carries, saved through a pointer to this base.
struct payload {
  virtual ~payload() = default;
  virtual void describe(std::ostream& os) const = 0;
  template <class Archive> void serialize(Archive&, const unsigned int) {}
};

struct circle : payload {
  double r = 0;
  void describe(std::ostream& os) const override { os << "circle of radius " << r; }
  template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& make_nvp("r", r); }
};

struct label : payload {
  std::string text;
  void describe(std::ostream& os) const override { os << "label \"" << text << '"'; }
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("text", text);
  }
};

// A part shared by several nodes; saved at version 2, and the version loaded is kept.
struct part {
  std::string name;
  unsigned int loaded_version = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& make_nvp("name", name);
    loaded_version = version;
  }
};

// A node of a ring: next is a weak link round the ring, previous a raw link back.
struct node {
  std::string name;
  std::shared_ptr<part> piece;
  std::weak_ptr<node> next;
  node* previous = nullptr;
  std::unique_ptr<payload> load;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("name", name) & make_nvp("piece", piece) & make_nvp("next", next) &
        make_nvp("previous", previous) & make_nvp("load", load);
  }
};

struct document {
  std::vector<std::shared_ptr<node>> nodes;
  std::shared_ptr<node> spare;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("nodes", nodes) & make_nvp("spare", spare);
  }
};

} // namespace plan

ORMEL_CLASS_VERSION(plan::part, 2)
ORMEL_CLASS_EXPORT(plan::circle)
ORMEL_CLASS_EXPORT_KEY(plan::label, "label")

namespace {

// Nodes A, B and C in a ring; A and B share part P1, C holds P2; A carries a circle, B a label,
// C nothing; A has no previous node and the spare pointer is null.
plan::document sample() {
  plan::document d;
  for (const char* name : {"A", "B", "C"}) {
    d.nodes.push_back(std::make_shared<plan::node>());
    d.nodes.back()->name = name;
  }
  auto& a = *d.nodes[0];
  auto& b = *d.nodes[1];
  auto& c = *d.nodes[2];
  a.piece = b.piece = std::make_shared<plan::part>(plan::part{"P1", 0});
  c.piece = std::make_shared<plan::part>(plan::part{"P2", 0});
  a.next = d.nodes[1];
  b.next = d.nodes[2];
  c.next = d.nodes[0];
  b.previous = &a;
  c.previous = &b;
  auto shape = std::make_unique<plan::circle>();
  shape->r = 1.5;
  a.load = std::move(shape);
  auto tag = std::make_unique<plan::label>();
  tag->text = "north";
  b.load = std::move(tag);
  return d;
}

// The name of the node of the document at address, or a note that it is none of them.
std::string which(const plan::document& d, const plan::node* address) {
  if (address == nullptr)
    return "none";
  for (const auto& n : d.nodes)
    if (n.get() == address)
      return n->name;
  return "a node outside the document";
}

void print(const plan::document& d) {
  std::cout << "nodes: " << d.nodes.size() << '\n';
  for (const auto& n : d.nodes) {
    std::cout << n->name << ": part " << (n->piece ? n->piece->name : "none") << " (version "
              << (n->piece ? n->piece->loaded_version : 0) << "), next "
              << which(d, n->next.lock().get()) << ", previous " << which(d, n->previous)
              << ", payload ";
    if (n->load)
      n->load->describe(std::cout);
    else
      std::cout << "none";
    std::cout << '\n';
  }
  const auto& a = *d.nodes.at(0);
  const auto& b = *d.nodes.at(1);
  const auto& c = *d.nodes.at(2);
  std::cout << "A and B share one part: " << (a.piece == b.piece ? "yes" : "no") << ", owners "
            << a.piece.use_count() << '\n';
  std::cout << "C's part is its own: " << (c.piece != a.piece ? "yes" : "no") << ", owners "
            << c.piece.use_count() << '\n';
  std::cout << "ring: " << a.name << " -> " << which(d, a.next.lock().get()) << " -> "
            << which(d, b.next.lock().get()) << " -> " << which(d, c.next.lock().get()) << '\n';
  std::cout << "node owners: " << d.nodes[0].use_count() << ' ' << d.nodes[1].use_count() << ' '
            << d.nodes[2].use_count() << '\n';
  std::cout << "payload classes: "
            << (dynamic_cast<const plan::circle*>(a.load.get()) ? "circle" : "?") << ", "
            << (dynamic_cast<const plan::label*>(b.load.get()) ? "label" : "?") << '\n';
  std::cout << "spare: " << (d.spare ? "set" : "null") << '\n';
}

template <class OArchive, class IArchive> int run(const std::string& path, bool save) {
  if (save) {
    const plan::document d = sample();
    std::ofstream file(path, std::ios::binary);
    OArchive ar(file);
    ar << make_nvp("document", d);
  }
  plan::document d;
  try {
    std::ifstream file(path, std::ios::binary);
    IArchive ar(file);
    ar >> make_nvp("document", d);
  } catch (const ormel::archive::archive_exception& e) {
    std::cout << "cannot load: " << e.what() << " (code " << e.code << ")\n";
    return 1;
  }
  print(d);
  return 0;
}

int usage() {
  std::cerr << "usage: object_graph text|xml|binary FILE [load]\n";
  return 2;
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "load"))
    return usage();
  const std::string form = argv[1];
  const bool save = argc == 3;
  namespace oa = ormel::archive;
  if (form == "text")
    return run<oa::text_oarchive, oa::text_iarchive>(argv[2], save);
  if (form == "xml")
    return run<oa::xml_oarchive, oa::xml_iarchive>(argv[2], save);
  if (form == "binary")
    return run<oa::binary_oarchive, oa::binary_iarchive>(argv[2], save);
  return usage();
}
