// Shared pieces of the archive robustness tests: the archive to damage, and loading that counts
// what loaded and what was refused with an exception of the archive family.
#ifndef ORMEL_TESTS_ARCHIVE_ROBUSTNESS_SUPPORT_HPP
#define ORMEL_TESTS_ARCHIVE_ROBUSTNESS_SUPPORT_HPP

#include "archive_object_model.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/serialization/nvp.hpp>

#include <istream>
#include <sstream>
#include <string>

namespace robustness {

inline model::directory small_directory() {
  model::directory d = model::sample_directory();
  d.people.resize(2); // both branches of the optional member
  return d;
}

template <class OArchive> std::wstring valid_archive() {
  std::wostringstream os;
  {
    OArchive ar(os);
    ar << ormel::serialization::make_nvp("directory", small_directory());
  }
  return os.str();
}

struct outcome {
  int loaded = 0;
  int refused = 0;
};

// Loads a directory from is; anything thrown but an archive-family exception fails the test.
template <class IArchive> void load_from(std::wistream& is, outcome& out) {
  try {
    IArchive ar(is);
    model::directory d;
    ar >> ormel::serialization::make_nvp("directory", d);
    ++out.loaded;
  } catch (const ormel::archive::archive_exception&) {
    ++out.refused;
  } catch (const ormel::archive::iterators::dataflow_exception&) {
    ++out.refused;
  }
}

template <class IArchive> void load_text(const std::wstring& text, outcome& out) {
  std::wistringstream is(text);
  load_from<IArchive>(is, out);
}

} // namespace robustness

#endif
