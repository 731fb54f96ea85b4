// The local update server: answers the launcher's version checks on loopback.

#include <cstdio>

int main()
{
    std::fprintf(stderr, "update-server: not ready yet\n");
    return 1;
}
