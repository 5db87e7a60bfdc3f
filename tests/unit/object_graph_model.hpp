// An object model of pointers for archive tests: shared and cyclic graphs, polymorphic shapes,
// versioned pointed-to objects and the standard types.
#ifndef ORMEL_TESTS_OBJECT_GRAPH_MODEL_HPP
#define ORMEL_TESTS_OBJECT_GRAPH_MODEL_HPP

#include <ormel/serialization/base_object.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/shared_ptr.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/tracking.hpp>
#include <ormel/serialization/unique_ptr.hpp>
#include <ormel/serialization/vector.hpp>
#include <ormel/serialization/version.hpp>
#include <ormel/serialization/weak_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace graph {

using ormel::serialization::make_nvp;

// A tree with back pointers: children owned by unique_ptr, the parent a raw pointer.
struct node {
  std::string name;
  node* parent = nullptr;
  std::vector<std::unique_ptr<node>> children;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("name", name) & make_nvp("parent", parent) & make_nvp("children", children);
  }
};

// Shared children and a weak link back to the owner.
struct leaf {
  int value = 0;
  unsigned int loaded_version = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& make_nvp("value", value);
    loaded_version = version;
  }
};

struct holder;
struct item {
  std::shared_ptr<leaf> shared;
  std::weak_ptr<holder> owner;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("shared", shared) & make_nvp("owner", owner);
  }
};

struct holder {
  std::vector<std::shared_ptr<item>> items;
  leaf inline_leaf; // aliased by a shared_ptr to its member
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("items", items) & make_nvp("inline_leaf", inline_leaf);
  }
};

// Polymorphic shapes saved through pointers to their base.
struct shape {
  virtual ~shape() = default;
  virtual double area() const = 0;
  int id = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("id", id);
  }
};

struct circle : shape {
  double r = 0;
  double area() const override { return 3 * r * r; }
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("shape", ormel::serialization::base_object<shape>(*this));
    ar& make_nvp("r", r);
  }
};

struct square : shape {
  double side = 0;
  double area() const override { return side * side; }
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("shape", ormel::serialization::base_object<shape>(*this));
    ar& make_nvp("side", side);
  }
};

// Never exported: saving one through a shape pointer is an error.
struct triangle : shape {
  double area() const override { return 0; }
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("shape", ormel::serialization::base_object<shape>(*this));
  }
};

// Not derived from shape, but exported: a key naming it where a shape is expected is hostile.
struct stranger {
  virtual ~stranger() = default;
  int x = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& make_nvp("x", x); }
};

// Untracked: every pointer gets a copy of its own.
struct token {
  int n = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& make_nvp("n", n); }
};

// A shared owner of itself.
struct loop {
  std::shared_ptr<loop> next;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& make_nvp("next", next);
  }
};

} // namespace graph

ORMEL_CLASS_VERSION(graph::leaf, 3)
ORMEL_CLASS_TRACKING(graph::token, ormel::serialization::track_never)

#endif
