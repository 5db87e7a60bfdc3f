// A shared library that exports the pentagon, a shape the test program does not know.
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/export.hpp>

#include "object_graph_plugins.hpp"
namespace plugins {
namespace {

// The unnamed namespace keeps the class out of reach of other sources, which get it as a
// graph::shape from make_pentagon. The test expects area() to be 5 * 5 = 25 after a load, so side
// has to be saved beside the base.
struct pentagon : graph::shape {
  double side = 0;
  double area() const override { return side * 5; }
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& graph::make_nvp("shape", ormel::serialization::base_object<graph::shape>(*this));
    ar& graph::make_nvp("side", side);
  }
};

} // namespace

std::shared_ptr<graph::shape> make_pentagon(double side) {
  auto s = std::make_shared<pentagon>();
  s->side = side;
  return s;
}

} // namespace plugins

// The export stands here because the class can be named only in this file.
ORMEL_CLASS_EXPORT_KEY(plugins::pentagon, "pentagon")
