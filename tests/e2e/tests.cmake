# End-to-end scenarios, one program each.
ormel_e2e(prg_exec_monitor LIBS ormel::runwatch)
ormel_e2e(test_runner LIBS ormel::probelib)
ormel_e2e(check_tools LIBS ormel::probelib)
ormel_e2e(own_main LIBS ormel::probelib)
ormel_e2e(text_archive LIBS ormel::wscribe)
ormel_e2e(xml_archive LIBS ormel::wscribe)
# The same programs and cases on the narrow archives: their bytes are the wide archives' in UTF-8.
ormel_e2e(text_archive NAME narrow_text_archive DEFINES ORMEL_E2E_NARROW LIBS ormel::nscribe)
ormel_e2e(xml_archive NAME narrow_xml_archive DEFINES ORMEL_E2E_NARROW LIBS ormel::nscribe)
ormel_e2e(output_stream LIBS ormel::probelib)
ormel_e2e(exception_safety LIBS ormel::probelib)
ormel_e2e(logged_expectations LIBS ormel::probelib)
# Built with the common strict warning flags as errors: the check macros must raise none.
ormel_e2e(check_values LIBS ormel::probelib)
target_compile_options(e2e_check_values PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wsign-conversion -Wsign-compare -Wold-style-cast -Wnon-virtual-dtor -Weffc++ -Werror)
ormel_e2e(ci LIBS ormel::probelib)
