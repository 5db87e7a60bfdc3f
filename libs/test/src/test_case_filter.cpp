// Compilation unit of the test case filter.
#include <ormel/test/impl/test_case_filter.ipp>
