// Options every sanitized test process starts with; ASAN_OPTIONS and LSAN_OPTIONS given
// at run time are read after these and win.
//
// intercept_tls_get_addr=0: the runtime of GCC 12 records each thread's dynamic TLS blocks
// from __tls_get_addr and takes a block that begins 16 bytes into a page for one with the
// header of glibc 2.19 and older, reading the two words before it as the block's place and
// size. Since glibc 2.25 the blocks are plain heap allocations without that header, so a
// block that lands on such an address by chance (it depends on the heap's layout, hence on
// which cases ran and in what order) gives a made-up range, and the leak check at exit
// crashes while scanning it ("Tracer caught signal 11", "LeakSanitizer has encountered a
// fatal error"). The blocks being heap allocations, the leak check finds them and what they
// point to through the thread's own TLS without the interception.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
