#pragma once
// Counts heap requests of the whole process for allocation tests and benchmarks. Link es_support;
// calling AllocationCount() pulls in the replacement allocation functions.
//
// Counted, on every thread: global operator new (all forms), the malloc family (malloc, calloc,
// realloc, aligned_alloc, posix_memalign, memalign, valloc, pvalloc) and the requests Bullet makes
// through the physics pool, also those the pool serves from its free lists. Each request counts
// once; frees are not counted. Under AddressSanitizer, whose runtime owns malloc, only operator new
// and the physics pool are counted.

namespace TestSupport {

/// Heap requests since the process started (see above).
long long AllocationCount();

/// True when the malloc family is counted in this build.
bool CountsMalloc();

} // namespace TestSupport
