// Writes every picture of kToolPictures into the folder given, each through
// a PPM of its image and its tool. Run once by the build; fails when a tool
// is missing or fails, naming the picture.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ToolPictures.h"

namespace {

// The shell command that writes `out` from `ppm`. The names and options come
// from the table above, never from outside.
std::string Command(const testsupport::ToolPicture& picture, const std::string& ppm, const std::string& out)
{
    const std::string tool = picture.tool;
    if (tool.rfind("ppmtopict", 0) == 0 || tool.rfind("ppmtobmp", 0) == 0)
        return tool + " '" + ppm + "' > '" + out + "' 2>/dev/null";
    return "convert '" + ppm + "' " + tool + " 'PICT:" + out + "' 2>/dev/null";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tool_pictures FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& picture : testsupport::kToolPictures) {
        const std::string ppm = (folder / (std::string(picture.name) + ".ppm")).string();
        const std::string out = (folder / picture.name).string();
        std::ofstream(ppm, std::ios::binary)
            << testsupport::ToPpm(testsupport::MakeToolImage(picture.image, picture.width, picture.height));
        if (std::system(Command(picture, ppm, out).c_str()) != 0) {
            std::fprintf(stderr, "tool_pictures: %s failed (netpbm and ImageMagick: scripts/install-deps.sh)\n",
                         picture.name);
            return 1;
        }
        std::filesystem::remove(ppm);
    }
    return 0;
}
