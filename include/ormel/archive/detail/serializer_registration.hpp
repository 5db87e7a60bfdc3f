// registered: the one serializer object of a kind per module, made during static
// initialisation so that the archive types' registries know it before main runs.
#ifndef ORMEL_ARCHIVE_DETAIL_SERIALIZER_REGISTRATION_HPP
#define ORMEL_ARCHIVE_DETAIL_SERIALIZER_REGISTRATION_HPP

namespace ormel {
namespace archive {
namespace detail {

template <class Serializer> class registered {
public:
  static const Serializer& get() {
    static const Serializer serializer;
    return serializer;
  }
  // Naming this in a function that the program uses makes the serializer at start-up.
  static void require() { static_cast<void>(&instance_); }

private:
  static const Serializer& instance_;
};

template <class Serializer>
const Serializer& registered<Serializer>::instance_ = registered<Serializer>::get();

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
