// skyloom-make-title test|sample OUT_DIR ASSET_DIR: writes the test title
// or the sample title, installed, into OUT_DIR from the assets in
// ASSET_DIR.

#include <cstdio>
#include <string>
#include <vector>

#include "host/Host.h"
#include "tools/titlewriter/SampleTitle.h"
#include "tools/titlewriter/TestTitle.h"

int main(int argc, char** argv)
{
    const std::string which = argc == 4 ? argv[1] : "";
    if (which != "test" && which != "sample") {
        std::fprintf(stderr, "usage: skyloom-make-title test|sample OUT_DIR ASSET_DIR\n");
        return 2;
    }
    std::vector<std::string> failures;
    const bool               ok = which == "test" ? titlewriter::WriteTestTitle(argv[2], argv[3], failures)
                                                  : titlewriter::WriteSampleTitle(argv[2], argv[3], failures);
    for (const std::string& failure : failures)
        std::fprintf(stderr, "skyloom-make-title: %s\n", failure.c_str());
    host::ResetServices();
    return ok ? 0 : 1;
}
