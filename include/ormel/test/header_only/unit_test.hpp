// probelib compiled into the program that includes this, so that it links no library. Include it
// in exactly one source file of a program (the others include <ormel/test/unit_test.hpp>); with
// ORMEL_TEST_MAIN (and ORMEL_TEST_MODULE) defined before it, that file also gets main().
#ifndef ORMEL_TEST_HEADER_ONLY_UNIT_TEST_HPP
#define ORMEL_TEST_HEADER_ONLY_UNIT_TEST_HPP

#include <ormel/test/header_only/execution_monitor.hpp>
#include <ormel/test/impl/color.ipp>
#include <ormel/test/impl/compiler_log_formatter.ipp>
#include <ormel/test/impl/content_listing.ipp>
#include <ormel/test/impl/exception_safety.ipp>
#include <ormel/test/impl/framework.ipp>
#include <ormel/test/impl/interaction_manager.ipp>
#include <ormel/test/impl/junit_log_formatter.ipp>
#include <ormel/test/impl/lazy_ostream.ipp>
#include <ormel/test/impl/logged_expectations.ipp>
#include <ormel/test/impl/output_sink.ipp>
#include <ormel/test/impl/output_test_stream.ipp>
#include <ormel/test/impl/plain_report_formatter.ipp>
#include <ormel/test/impl/predicate_result.ipp>
#include <ormel/test/impl/progress_monitor.ipp>
#include <ormel/test/impl/report_formatter.ipp>
#include <ormel/test/impl/results_collector.ipp>
#include <ormel/test/impl/results_reporter.ipp>
#include <ormel/test/impl/test_case_filter.ipp>
#include <ormel/test/impl/test_context.ipp>
#include <ormel/test/impl/test_registration.ipp>
#include <ormel/test/impl/test_shard.ipp>
#include <ormel/test/impl/test_tools.ipp>
#include <ormel/test/impl/unit_test_log.ipp>
#include <ormel/test/impl/unit_test_log_formatter.ipp>
#include <ormel/test/impl/unit_test_main.ipp>
#include <ormel/test/impl/unit_test_monitor.ipp>
#include <ormel/test/impl/unit_test_parameters.ipp>
#include <ormel/test/impl/unit_test_suite.ipp>
#include <ormel/test/impl/wrap_stringstream.ipp>
#include <ormel/test/impl/xml_log_formatter.ipp>
#include <ormel/test/impl/xml_printer.ipp>
#include <ormel/test/impl/xml_report_formatter.ipp>
#include <ormel/test/unit_test.hpp>

#endif
