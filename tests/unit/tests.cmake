# Unit tests, one per component.
ormel_unit_test(basic_cstring LIBS ormel::probelib)
ormel_unit_test(core_utilities LIBS ormel::probelib)
ormel_unit_test(execution_monitor LIBS ormel::runwatch)
ormel_unit_test(debug LIBS ormel::runwatch)
ormel_unit_test(unit_test_suite LIBS ormel::probelib)
ormel_unit_test(framework LIBS ormel::probelib)
ormel_unit_test(unit_test_parameters LIBS ormel::probelib)
ormel_unit_test(unit_test_monitor LIBS ormel::probelib)
