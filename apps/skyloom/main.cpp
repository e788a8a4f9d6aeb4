#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "apps/skyloom/SkyloomProgram.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // The program's own file, to find the title installed beside it.
    std::error_code       ec;
    std::filesystem::path programPath = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0)
        programPath = std::filesystem::absolute(argv[0], ec);
    return qfSkyloomMain(args, programPath);
}
