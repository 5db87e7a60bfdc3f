// nvp: a named reference to an item, so that archives that show names (XML) can name it.
#ifndef ORMEL_SERIALIZATION_NVP_HPP
#define ORMEL_SERIALIZATION_NVP_HPP

namespace ormel {
namespace serialization {

template <class T> class nvp {
public:
  nvp(const char* name, T& value) : name_(name), value_(&value) {}
  const char* name() const { return name_; }
  T& value() const { return *value_; }
  const T& const_value() const { return *value_; }

private:
  const char* name_;
  T* value_;
};

template <class T> nvp<T> make_nvp(const char* name, T& value) { return nvp<T>(name, value); }
template <class T> nvp<const T> make_nvp(const char* name, const T& value) {
  return nvp<const T>(name, value);
}

} // namespace serialization
} // namespace ormel

// An item named after the expression that denotes it.
#define ORMEL_SERIALIZATION_NVP(name) ::ormel::serialization::make_nvp(#name, name)

#endif
