// Commits the fault its argument names, so that the sanitizer self-test can
// see where a child's report lands: "undefined" overflows a signed integer,
// "address" writes past a heap block.

#include "core/input-bounds.h"

#include <cstring>

int main(int argc, char **argv)
{
    // A call into the library, so that it is loaded as the program's are.
    volatile int value = InputBounds::clamped(argc, 0, 9, "planted-fault");
    if (argc > 1 && std::strcmp(argv[1], "undefined") == 0) {
        int big = 0x7fffffff;
        big += value;
        return big == 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "address") == 0) {
        int *block = new int[4];
        block[value + 2] = 1;
        const int read = block[0];
        delete[] block;
        return read;
    }
    return 2;
}
