// access: the one class that user classes befriend to keep serialize, save and load private.
#ifndef ORMEL_SERIALIZATION_ACCESS_HPP
#define ORMEL_SERIALIZATION_ACCESS_HPP

namespace ormel {
namespace serialization {

class access {
public:
  template <class Archive, class T>
  static void serialize(Archive& ar, T& t, const unsigned int version) {
    t.serialize(ar, version);
  }
  template <class Archive, class T>
  static void member_save(Archive& ar, const T& t, const unsigned int version) {
    t.save(ar, version);
  }
  // Objects that loading a pointer makes; the default constructor may be private.
  template <class T> static T* construct() { return new T(); }
  template <class Archive, class T>
  static void member_load(Archive& ar, T& t, const unsigned int version) {
    t.load(ar, version);
  }
};

} // namespace serialization
} // namespace ormel

#endif
