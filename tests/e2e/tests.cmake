# End-to-end scenarios, one program each, with the libraries a program names when it links by
# hand (the install test builds each program from outside the tree with these).
ormel_e2e(prg_exec_monitor LIBS ormel::runwatch)
ormel_e2e(test_runner LIBS ormel::probelib)
ormel_e2e(check_tools LIBS ormel::probelib)
ormel_e2e(own_main LIBS ormel::probelib)
ormel_e2e(text_archive LIBS ormel::wscribe ormel::scribe)
ormel_e2e(xml_archive LIBS ormel::wscribe ormel::scribe)
# The same programs and cases on the narrow archives: their bytes are the wide archives' in UTF-8.
ormel_e2e(text_archive NAME narrow_text_archive DEFINES ORMEL_E2E_NARROW LIBS ormel::nscribe ormel::wscribe ormel::scribe)
ormel_e2e(xml_archive NAME narrow_xml_archive DEFINES ORMEL_E2E_NARROW LIBS ormel::nscribe ormel::wscribe ormel::scribe)
ormel_e2e(object_graph LIBS ormel::nscribe ormel::wscribe ormel::scribe)
ormel_e2e(output_stream LIBS ormel::probelib)
ormel_e2e(exception_safety LIBS ormel::probelib)
ormel_e2e(logged_expectations LIBS ormel::probelib)
ormel_e2e(conversions LIBS ormel::wscribe)
# Built with the common strict warning flags as errors: the check macros must raise none.
set(strict_flags -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wsign-compare
  -Wold-style-cast -Wnon-virtual-dtor -Weffc++ -Werror)
ormel_e2e(check_values LIBS ormel::probelib)
target_compile_options(e2e_check_values PRIVATE ${strict_flags})
# The check programs built without optimisation too, where the checks take their other path.
ormel_e2e(check_tools NAME check_tools_O0 LIBS ormel::probelib)
target_compile_options(e2e_check_tools_O0 PRIVATE -O0)
ormel_e2e(check_values NAME check_values_O0 LIBS ormel::probelib)
target_compile_options(e2e_check_values_O0 PRIVATE ${strict_flags} -O0)
ormel_e2e(ci LIBS ormel::probelib)
ormel_e2e(test_forms LIBS ormel::probelib)
target_compile_options(e2e_test_forms PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor -Weffc++ -Werror)
ormel_e2e(signals LIBS ormel::probelib)

# The faults of the signal layer's scenarios with system errors not caught: the system's own end.
add_test(NAME e2e.signals.default_actions
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/default_actions.sh $<TARGET_FILE:e2e_signals>
    $<TARGET_FILE:e2e_prg_exec_monitor>)
find_package(Threads REQUIRED)
ormel_e2e(threads LIBS ormel::probelib Threads::Threads)
# Programs that link no library: one source file includes a header_only header, the others the
# ordinary headers.
ormel_e2e(header_only HEADER_ONLY)
ormel_e2e(header_only_monitor HEADER_ONLY)
# A program on scribe alone, with an archive of its own.
ormel_e2e(scribe_alone LIBS ormel::scribe)
