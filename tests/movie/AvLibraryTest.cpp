/*
 * Checks the loader that fills a table of function pointers from the media libraries' files. One
 * test loads the files of the build and expects a complete table. The others start from the same
 * list, swap a single file for a bad one, and expect a refusal, an error that names the file, and
 * a table left empty.
 */
#include "host/movie/AvLibrary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The media libraries are loaded from the files the build names, each
// checked for its version and for every function called; a file that
// fails any check leaves the table empty with an error naming it.
namespace {

using host::movie::AvFiles;
using host::movie::AvLibrary;
using host::movie::AvPart;
using host::movie::BuiltAvFiles;

// The file list is indexed by the enumerator's value, so its order has to follow that of AvPart.
std::size_t Index(AvPart part) { return static_cast<std::size_t>(part); }

// The table has no function.
bool Empty(const AvLibrary& library)
{
    bool empty = true;
// The function list calls this macro once for each part and name, so a function added to the list
// is checked here without further changes.
#define SKYLOOM_AV_CHECK(part, name) empty = empty && library.name == nullptr;
    SKYLOOM_AV_FUNCTIONS(SKYLOOM_AV_CHECK)
#undef SKYLOOM_AV_CHECK
    return empty;
}

TEST(AvLibrary, TheBuiltLibrariesGiveEveryFunction)
{
    const AvLibrary* av = host::movie::LoadAv();
    ASSERT_NE(av, nullptr) << host::movie::AvLoadError();
    EXPECT_EQ(host::movie::AvLoadError(), "");
    EXPECT_EQ(BuiltAvFiles()[Index(AvPart::avcodec)], "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));
    std::vector<std::string> missing;
// Missing names are collected instead of stopping at the first, so that a failure lists them all.
#define SKYLOOM_AV_CHECK(part, name) \
    if (av->name == nullptr)         \
        missing.emplace_back(#name);
    SKYLOOM_AV_FUNCTIONS(SKYLOOM_AV_CHECK)
#undef SKYLOOM_AV_CHECK
    EXPECT_EQ(missing, std::vector<std::string>{});
    // The same files load again into a table of their own.
    AvLibrary   again;
    std::string error;
    EXPECT_TRUE(host::movie::LoadAvLibrary(BuiltAvFiles(), again, error)) << error;
    // Both tables come from the same file in one process, so the function has the same address in
    // each.
    EXPECT_EQ(again.avformat_open_input, av->avformat_open_input);
}

struct BadFileCase {
    const char* name;
    AvPart      part;
    std::string file;
    std::string error;  // how the error starts
};

class AvLibraryBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(AvLibraryBadFile, LoadsNothingAndNamesTheFile)
{
    const BadFileCase& c = GetParam();
    AvFiles            files = BuiltAvFiles();
    files[Index(c.part)] = c.file;
    AvLibrary   library;
    std::string error;
    EXPECT_FALSE(host::movie::LoadAvLibrary(files, library, error));
    // Only the start is compared, because the "Missing" case ends in a reason that its expected
    // text leaves out.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    EXPECT_TRUE(Empty(library));
}

const std::string kMajor = std::to_string(LIBAVUTIL_VERSION_MAJOR);

// The cases fail at successive checks: the file can't be loaded, it has no version function for
// its part, its major version is one too low, or its version passes but a function is absent.
INSTANTIATE_TEST_SUITE_P(
    Files, AvLibraryBadFile,
    ::testing::Values(
        BadFileCase{"Missing", AvPart::avformat, "/nonexistent/libavformat.so.1", "cannot load /nonexistent/libavformat.so.1: "},
        BadFileCase{"AnotherLibrary", AvPart::swscale, BuiltAvFiles()[Index(AvPart::avutil)],
                    BuiltAvFiles()[Index(AvPart::avutil)] + " lacks swscale_version"},
        BadFileCase{"AnotherMajorVersion", AvPart::avutil, SKYLOOM_FAKE_AVUTIL_OLD,
                    std::string(SKYLOOM_FAKE_AVUTIL_OLD) + " is version " + std::to_string(LIBAVUTIL_VERSION_MAJOR - 1) +
                        ".1.100, not of major version " + kMajor + " as the program was built for"},
        BadFileCase{"LacksAFunction", AvPart::avutil, SKYLOOM_FAKE_AVUTIL_BARE,
                    std::string(SKYLOOM_FAKE_AVUTIL_BARE) + " lacks av_channel_layout_compare"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
