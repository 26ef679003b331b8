// Linked into every program of the sanitizer build (ES_SANITIZE): defaults the environment can still
// override.
//
// intercept_tls_get_addr=0: this toolchain's leak checker guesses the layout of a thread's dynamic TLS
// blocks (those of libraries loaded at run time, such as the GL driver) from their address, and a
// block that happens to sit 16 bytes into a page is read as an old glibc's header. It then scans a
// range made of garbage and its tracer dies at exit ("Tracer caught signal 11", exit 1) although no
// leak was found; which run hits it depends only on where malloc put the block. Without the
// interception those blocks are not scanned as roots; static TLS, stacks and globals still are.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
