// skyloom-make-title OUT_DIR MOVIE_DIR: writes the test title, installed,
// into OUT_DIR from the movies in MOVIE_DIR.

#include <cstdio>
#include <string>
#include <vector>

#include "host/Host.h"
#include "tools/titlewriter/TestTitle.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: skyloom-make-title OUT_DIR MOVIE_DIR\n");
        return 2;
    }
    std::vector<std::string> failures;
    const bool               ok = titlewriter::WriteTestTitle(argv[1], argv[2], failures);
    for (const std::string& failure : failures)
        std::fprintf(stderr, "skyloom-make-title: %s\n", failure.c_str());
    host::ResetServices();
    return ok ? 0 : 1;
}
