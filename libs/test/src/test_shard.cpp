// Compilation unit of sharding.
#include <ormel/test/impl/test_shard.ipp>
