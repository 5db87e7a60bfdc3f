// A program on scribe alone: an archive of its own, which lists every item it is given with
// scribe's bookkeeping, and the error scribe raises for a derived class that is not exported.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/common_oarchive.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/impl/archive_pointer_oserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/serialization/base_object.hpp>
#include <ormel/serialization/export.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/shared_ptr.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>

#include <cstddef>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace ar = ormel::archive;

// Writes one line per item: the element name an archive with names would show, then the value.
class listing_oarchive : public ar::detail::common_oarchive<listing_oarchive> {
public:
  explicit listing_oarchive(std::ostream& out) : common_oarchive(0), out_(out) {}

  using common_oarchive::save_override;
  void save_start(const char* name) { name_ = name; }
  void save_override(const ar::version_type t) { line("version", t.t); }
  void save_override(const ar::class_id_type t) { line("class_id", t.t); }
  void save_override(const ar::class_id_optional_type) {}
  void save_override(const ar::class_id_reference_type t) { line("class_ref", t.t); }
  void save_override(const ar::tracking_type t) { line("tracking", t.t); }
  void save_override(const ar::object_id_type t) { line("object_id", t.t); }
  void save_override(const ar::object_reference_type t) { line("object_ref", t.t); }
  void save_override(const ar::class_name_type& t) {
    line("class_name", t.t != nullptr ? static_cast<const char*>(t.t) : "");
  }

  template <class T> void save(const T& t) { line(name_, t); }
  void save(const std::string& s) { line(name_, '"' + s + '"'); }
  void save_binary(const void*, std::size_t count) { line("bytes", count); }

private:
  template <class T> void line(const char* what, const T& value) {
    out_ << what << ' ' << value << '\n';
  }

  std::ostream& out_;
  const char* name_ = "";
};

namespace {

struct account {
  std::string owner;
  int balance = 0;
  template <class Archive> void serialize(Archive& a, unsigned) {
    a& ORMEL_SERIALIZATION_NVP(owner);
    a& ORMEL_SERIALIZATION_NVP(balance);
  }
};

struct ledger {
  std::vector<int> entries;
  std::string title;
  std::shared_ptr<account> main;
  std::shared_ptr<account> same;
  template <class Archive> void serialize(Archive& a, unsigned) {
    a& ORMEL_SERIALIZATION_NVP(entries);
    a& ORMEL_SERIALIZATION_NVP(title);
    a& ORMEL_SERIALIZATION_NVP(main);
    a& ORMEL_SERIALIZATION_NVP(same);
  }
};

struct shape {
  virtual ~shape() = default;
  template <class Archive> void serialize(Archive&, unsigned) {}
};
// Derived, and not exported: saved through a pointer to shape, scribe cannot name it.
struct circle : shape {
  template <class Archive> void serialize(Archive& a, unsigned) {
    a& ormel::serialization::make_nvp("shape", ormel::serialization::base_object<shape>(*this));
  }
};

} // namespace

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(listing_oarchive)
// The pointer serializers of the archive, as a library instantiates those of its own archives.
template class ormel::archive::detail::archive_pointer_oserializer<listing_oarchive>;
template class ormel::archive::detail::archive_serializer_map<listing_oarchive>;

int main() {
  ledger book;
  book.entries = {120, -45};
  book.title = "household";
  book.main = std::make_shared<account>(account{"Ada", 75});
  book.same = book.main;
  std::cout << "-- a ledger whose two pointers share one account\n";
  {
    listing_oarchive out(std::cout);
    out << ORMEL_SERIALIZATION_NVP(book);
  }

  std::cout << "-- a circle through a pointer to shape\n";
  try {
    const std::shared_ptr<shape> s = std::make_shared<circle>();
    listing_oarchive out(std::cout);
    out << ORMEL_SERIALIZATION_NVP(s);
  } catch (const ar::archive_exception& e) {
    std::cout << "archive_exception " << e.code << ": " << e.what() << '\n';
    return 0;
  }
  std::cout << "saved, but scribe cannot name the class\n";
  return 1;
}
