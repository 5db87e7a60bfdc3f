# Helpers that build, export and install one ormel shared library with its pkg-config file.
include(CMakePackageConfigHelpers)

# ormel_add_library(name DESCRIPTION text SOURCES files... [LINK targets...])
function(ormel_add_library name)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "SOURCES;LINK;DEFINES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(ormel::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} PUBLIC cxx_std_17)
  if(ARG_DEFINES)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  endif()
  set(requires "")
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    foreach(dep IN LISTS ARG_LINK)
      string(REPLACE "ormel::" "" dep "${dep}")
      string(APPEND requires " ${dep}")
    endforeach()
  endif()
  # The installed library finds the ones it needs beside itself, wherever the prefix is: a
  # program that calls only this library does not name the others, and the linker's --as-needed
  # drops them from the program even when it does.
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    EXPORT_NAME ${name}
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${name} EXPORT ormelTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(PC_NAME ${name})
  set(PC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(PC_REQUIRES "${requires}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ormel-library.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# Installs the CMake package that find_package(ormel CONFIG) reads.
function(ormel_install_package)
  set(dir ${CMAKE_INSTALL_LIBDIR}/cmake/ormel)
  install(EXPORT ormelTargets NAMESPACE ormel:: DESTINATION ${dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ormelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/ormelConfig.cmake INSTALL_DESTINATION ${dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/ormelConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/ormelConfig.cmake
    ${PROJECT_BINARY_DIR}/ormelConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/ormelDiscoverTests.cmake
    ${PROJECT_SOURCE_DIR}/cmake/ormelDiscoverTestsImpl.cmake DESTINATION ${dir})
endfunction()
