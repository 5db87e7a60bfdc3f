# End-to-end scenarios, one program each, with the libraries a program names when it links by
# hand (the install test builds each program from outside the tree with these).
ormel_e2e(prg_exec_monitor LIBS ormel::runwatch)
ormel_e2e(test_runner LIBS ormel::probelib)
ormel_e2e(check_tools LIBS ormel::probelib)
ormel_e2e(own_main LIBS ormel::probelib)
ormel_e2e(text_archive LIBS ormel::wscribe ormel::scribe)
ormel_e2e(xml_archive LIBS ormel::wscribe ormel::scribe)
ormel_e2e(output_stream LIBS ormel::probelib)
ormel_e2e(exception_safety LIBS ormel::probelib)
ormel_e2e(logged_expectations LIBS ormel::probelib)
ormel_e2e(conversions LIBS ormel::wscribe)
ormel_e2e(ci LIBS ormel::probelib)
