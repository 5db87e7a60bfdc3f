// Compilation unit of the listing of the test tree.
#include <ormel/test/impl/content_listing.ipp>
