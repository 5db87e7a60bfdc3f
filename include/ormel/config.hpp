// Export and platform settings shared by every ormel library.
#ifndef ORMEL_CONFIG_HPP
#define ORMEL_CONFIG_HPP

// The libraries are built with hidden visibility; only what carries one of these macros is
// exported. Inline functions that own a function-local static shared by every module of a
// process (singletons) carry ORMEL_SYMBOL_EXPORT too, so that one object exists per process.
#define ORMEL_SYMBOL_EXPORT __attribute__((visibility("default")))
// The private members of an exported class that only its library calls: kept out of the
// library's interface, so that the calls among them are direct and can be inlined.
#define ORMEL_SYMBOL_LOCAL __attribute__((visibility("hidden")))

// probelib and runwatch (both are built from the same sources).
#define ORMEL_TEST_DECL ORMEL_SYMBOL_EXPORT
// scribe, the base archive library.
#define ORMEL_SERIALIZATION_DECL ORMEL_SYMBOL_EXPORT
// wscribe and nscribe, the archives, facets and iterators.
#define ORMEL_ARCHIVE_DECL ORMEL_SYMBOL_EXPORT

// The small helpers of a check's passing path: inlined also in a test program built without
// optimisation, where each would otherwise be a call of its own.
#define ORMEL_FORCE_INLINE inline __attribute__((always_inline))

#include <ormel/version.hpp>

#endif
