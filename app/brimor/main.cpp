#include <cstdio>

int main()
{
    std::puts("brimor: start");
    std::puts("brimor: clean exit");
    return 0;
}
