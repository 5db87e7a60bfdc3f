// The version of the ormel libraries these headers belong to. The build reads it from here.
#ifndef ORMEL_VERSION_HPP
#define ORMEL_VERSION_HPP

#define ORMEL_VERSION_MAJOR 0
#define ORMEL_VERSION_MINOR 1
#define ORMEL_VERSION_PATCH 0

#define ORMEL_VERSION_JOIN_(major, minor, patch) #major "." #minor "." #patch
#define ORMEL_VERSION_JOIN(major, minor, patch) ORMEL_VERSION_JOIN_(major, minor, patch)
#define ORMEL_VERSION_STRING                                                                       \
  ORMEL_VERSION_JOIN(ORMEL_VERSION_MAJOR, ORMEL_VERSION_MINOR, ORMEL_VERSION_PATCH)

#endif
