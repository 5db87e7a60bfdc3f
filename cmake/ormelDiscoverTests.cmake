# ormel_discover_tests(): one CTest test per test case of an ormel test program, found by asking
# the built program for its tree (--list_content) after every build.
#
#   ormel_discover_tests(target
#     [EXTRA_ARGS arg...]          arguments added to every test's command line
#     [TEST_PREFIX prefix]         put before every test name
#     [PROPERTIES name value...]   set on every test
#     [WORKING_DIRECTORY dir]      where the tests and the discovery run (default: the current
#                                  binary directory)
#     [DISCOVERY_TIMEOUT seconds]  how long the listing may take (default: 5))
#
# Each test is named prefix + "suite/case" (the case's suite path, as --run_test writes it) and
# runs "target --run_test=suite/case EXTRA_ARGS"; a case that is disabled is added with the
# DISABLED property. A name --run_test cannot address on its own (one holding '/' or ',', or
# starting or ending with '*', or a first level starting with '!') gets a warning and no test.
set(_ORMEL_DISCOVER_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ormelDiscoverTestsImpl.cmake")

function(ormel_discover_tests target)
  cmake_parse_arguments(arg "" "TEST_PREFIX;WORKING_DIRECTORY;DISCOVERY_TIMEOUT"
    "EXTRA_ARGS;PROPERTIES" ${ARGN})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 5)
  endif()

  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(tests_file "${base}_ormel_tests.cmake")
  set(include_file "${base}_ormel_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${tests_file}"
    COMMAND "${CMAKE_COMMAND}"
      -D "ORMEL_TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "ORMEL_TEST_WORKING_DIRECTORY=${arg_WORKING_DIRECTORY}"
      -D "ORMEL_TEST_EXTRA_ARGS=${arg_EXTRA_ARGS}"
      -D "ORMEL_TEST_PROPERTIES=${arg_PROPERTIES}"
      -D "ORMEL_TEST_PREFIX=${arg_TEST_PREFIX}"
      -D "ORMEL_TEST_DISCOVERY_TIMEOUT=${arg_DISCOVERY_TIMEOUT}"
      -D "ORMEL_TEST_FILE=${tests_file}"
      -P "${_ORMEL_DISCOVER_TESTS_SCRIPT}"
    VERBATIM)

  # CTest reads this file; the tests file appears with the first build.
  file(WRITE "${include_file}"
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
