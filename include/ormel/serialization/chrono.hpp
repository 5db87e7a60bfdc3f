// chrono: std::chrono::duration as its tick count, time_point as its duration since the epoch.
#ifndef ORMEL_SERIALIZATION_CHRONO_HPP
#define ORMEL_SERIALIZATION_CHRONO_HPP

#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <chrono>

namespace ormel {
namespace serialization {

template <class Rep, class Period>
struct implementation_level<std::chrono::duration<Rep, Period>>
    : std::integral_constant<int, object_serializable> {};
template <class Clock, class Duration>
struct implementation_level<std::chrono::time_point<Clock, Duration>>
    : std::integral_constant<int, object_serializable> {};

// The unit is the type's: a count saved as milliseconds loads as milliseconds only.
template <class Archive, class Rep, class Period>
void serialize(Archive& ar, std::chrono::duration<Rep, Period>& d, const unsigned int) {
  Rep count = d.count();
  ar& make_nvp("count", count);
  if constexpr (Archive::is_loading::value)
    d = std::chrono::duration<Rep, Period>(count);
}

template <class Archive, class Clock, class Duration>
void serialize(Archive& ar, std::chrono::time_point<Clock, Duration>& t, const unsigned int) {
  Duration since_epoch = t.time_since_epoch();
  ar& make_nvp("since_epoch", since_epoch);
  if constexpr (Archive::is_loading::value)
    t = std::chrono::time_point<Clock, Duration>(since_epoch);
}

} // namespace serialization
} // namespace ormel

#endif
