#include <cstdio>

int main() {
    std::fprintf(stderr, "usage: magnetlinse-render --source FILE --lens X,Y --focal F --out FILE [--table FILE]\n");
    return 2;
}
