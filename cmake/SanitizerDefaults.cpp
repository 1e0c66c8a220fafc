// Linked into every program of a sanitizer build: the options each program starts with, whoever
// starts it (the tests, a script, a developer by hand).
//
// intercept_tls_get_addr=0: the runtime of g++ 12 guesses the bounds of a library's thread-local
// block, allocated when a package loaded at run time first touches its thread-local data, from the
// header that glibc 2.19 to 2.24 put before it. Current glibc allocates the block with malloc and
// puts no such header there, so wherever the block lands 16 bytes past a page boundary the runtime
// reads the allocator's own chunk header as that block's start and size, and the leak check at exit
// scans the bogus range and dies ("Tracer caught signal 11"). Without the interception the leak
// check still reaches those blocks: they are heap chunks held by the thread's vector of thread-local
// blocks, which it scans like any other chunk.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
