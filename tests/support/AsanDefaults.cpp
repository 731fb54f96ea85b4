// Linked into every test program (the address sanitizer asks each program once for its
// defaults, which ASAN_OPTIONS may still override): a stack slot used after its
// function returned is a fault too, as a window that kept the address of a local of
// its constructor once wrote into a long-gone frame. It costs the tests about a
// twentieth of their time.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1";
}
