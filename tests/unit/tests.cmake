# Unit tests, one per component.
ormel_unit_test(basic_cstring LIBS ormel::probelib)
ormel_unit_test(core_utilities LIBS ormel::probelib)
ormel_unit_test(execution_monitor LIBS ormel::runwatch)
ormel_unit_test(debug LIBS ormel::runwatch)
ormel_unit_test(archive_exception LIBS ormel::wscribe)
ormel_unit_test(xml_archive_exception LIBS ormel::wscribe)
ormel_unit_test(codecvt_null LIBS ormel::wscribe)
ormel_unit_test(utf8_codecvt_facet LIBS ormel::wscribe)
