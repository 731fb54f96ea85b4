#include "platform/System.h"
#include "shell/ClientProgram.h"

int main(int /*argc*/, char** argv)
{
    if (!Platform::RequireDisplay("KVClient"))
        return 1;
    return RunClientProgram(argv[0] ? argv[0] : "KVClient");
}
