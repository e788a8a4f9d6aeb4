/*
 * Checks file attributes, wildcard searches, subfolder listing and the copying and removal of
 * folder trees against a C: drive that the test host maps to a real folder. Files are made through
 * the host and then reached by drive paths, so each test also covers the translation between the
 * two. Several tests set the current folder, because empty and relative paths are resolved from
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/platform/DirectoryCLASS.h"
#include "lib/platform/FileAttrCLASS.h"
#include "lib/platform/FileFindCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/platform/PlatformHost.h"

namespace {

namespace fs = std::filesystem;

class DirectoryTest : public ::testing::Test {
protected:
    platformtest::PlatformHost host;
};

TEST_F(DirectoryTest, AttributesRoundTripThroughTheFileSpecification)
{
    host.WriteC("data.txt", "x");
    // The file was created in lower case; finding it in upper case shows that path lookup ignores
    // case.
    FileSpecCLASS fsData("C:\\DATA.TXT");
    FileAttrCLASS attr = fsData.GetAttributes();
    EXPECT_TRUE(attr.DoesExist());
    EXPECT_TRUE(attr.IsFile());
    EXPECT_FALSE(attr.IsDirectory());
    EXPECT_TRUE(attr.IsWritable());
    EXPECT_FALSE(attr.IsHidden());

    // The attribute object is a copy. Its setters change nothing on disk until SetAttributes is
    // called.
    attr.SetWritable(FALSE);
    attr.SetHidden(TRUE);
    ASSERT_TRUE(fsData.SetAttributes(attr));
    FileAttrCLASS after(fsData);
    EXPECT_FALSE(after.IsWritable());
    EXPECT_TRUE(after.IsHidden());
    after.SetWritable(TRUE);
    after.SetHidden(FALSE);
    // The static form does the same as the member form above, and here it puts the original
    // attributes back.
    ASSERT_TRUE(FileSpecCLASS::SetAttributes(fsData, after));
    EXPECT_TRUE(fsData.GetAttributes().IsWritable());
    EXPECT_FALSE(fsData.GetAttributes().IsHidden());

    // No such file exists, so every answer about its state is FALSE. Wildcard and executable are
    // still TRUE, because they are read from the name alone.
    FileAttrCLASS missing(FileSpecCLASS("C:\\no*where.exe"));
    EXPECT_FALSE(missing.DoesExist());
    EXPECT_FALSE(missing.IsFile());
    EXPECT_FALSE(missing.IsDirectory());
    EXPECT_FALSE(missing.IsWritable());
    EXPECT_TRUE(missing.IsWildcard());
    EXPECT_TRUE(missing.IsExecutable());
    EXPECT_FALSE(FileAttrCLASS(FileSpecCLASS("C:\\x.EXE")).IsExecutable()) << "exact case";
    EXPECT_FALSE(FileSpecCLASS::SetAttributes(FileSpecCLASS("C:\\missing"), after));
    EXPECT_TRUE(FileAttrCLASS(FileSpecCLASS("C:\\sub\\..")).IsDotEntry());
    EXPECT_TRUE(FileAttrCLASS(FileSpecCLASS()) == FileAttrCLASS());
}

TEST_F(DirectoryTest, SearchesWithStarAndQuestionMark)
{
    host.WriteC("dir/alpha.txt", "12345");
    host.WriteC("dir/beta.txt", "1");
    host.WriteC("dir/gamma.dat", "1");
    host.WriteC("dir/Sub/x", "");
    std::vector<std::string> names;
    FileFindCLASS            find;
    for (Boolean f = find.FindFirst(FileSpecCLASS("C:\\dir\\*.*")); f; f = find.FindNext())
        names.push_back(qfToStd(find.GetFileSpec().GetFullPath()));
    // The dot entries come first and the rest is sorted without regard to case; by character code
    // "Sub" would come before "alpha.txt". The pattern *.* also matches "Sub", which has no dot.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "alpha.txt", "beta.txt", "gamma.dat", "Sub"}));
    EXPECT_FALSE(find.FindNext());
    EXPECT_EQ(find.GetWin32Attributes(), 0u) << "cleared at the end";

    ASSERT_TRUE(find.FindFirst(FileSpecCLASS("c:\\DIR\\?lpha.*")));
    // A search result holds the bare name, without the folder that was searched.
    EXPECT_EQ(qfToStd(find.GetFileSpec().GetFullPath()), "alpha.txt");
    EXPECT_EQ(find.GetSize(), 5u);
    EXPECT_TRUE(find.GetAttributes().IsFile());
    EXPECT_FALSE(find.FindNext());
    // With the backslash gone the path names the folder itself, so the search finds "Sub" and not
    // its contents.
    ASSERT_TRUE(find.FindFirst(FileSpecCLASS("c:\\dir\\sub\\")));
    EXPECT_TRUE(find.GetAttributes().IsDirectory()) << "trailing backslashes are dropped";
    EXPECT_FALSE(find.FindFirst(FileSpecCLASS("c:\\dir\\*.zip")));

    ASSERT_TRUE(FileSpecCLASS("C:\\dir").SetCurrentDir());
    // An empty specification searches the current folder, whose first entry is ".".
    ASSERT_TRUE(find.FindFirst(FileSpecCLASS()));
    EXPECT_EQ(qfToStd(find.GetFileSpec().GetFullPath()), ".");
}

TEST_F(DirectoryTest, ListsSubfoldersOfTheCurrentFolder)
{
    host.WriteC("top/Aa/x", "");
    host.WriteC("top/.hidden/x", "");
    host.WriteC("top/bb/x", "");
    host.WriteC("top/file", "");
    ASSERT_TRUE(FileSpecCLASS("C:\\top").SetCurrentDir());
    DirectoryCLASS           dir;
    StrCLASS                 name;
    std::vector<std::string> names;
    for (Boolean f = dir.GetFirstSubdir(name); f; f = dir.GetNextSubdir(name))
        names.push_back(qfToStd(name));
    // The folder with a leading dot is left out, and so is the plain file.
    EXPECT_EQ(names, (std::vector<std::string>{"Aa", "bb"}));
    EXPECT_FALSE(dir.GetNextSubdir(name));
}

TEST_F(DirectoryTest, CopiesAndRemovesATree)
{
    host.WriteC("root/top.txt", "not copied");
    host.WriteC("root/a/a.txt", "a");
    host.WriteC("root/a/b/b.txt", "b");
    host.WriteC("root/a/b/c/c.txt", "c");
    host.WriteC("root/d/d.txt", "d");
    std::filesystem::create_directories(host.C("root/empty"));
    ASSERT_TRUE(FileSpecCLASS("C:\\").SetCurrentDir());

    DirectoryCLASS tree("C:\\root");
    ASSERT_TRUE(tree.BuildTree(TRUE));
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetCurrentDir().GetFullPath()), "C:\\") << "the current folder is put back";
    std::vector<std::string> order;
    StrCLASS                 path;
    // The walk gives each folder before its subfolders, and goes to the bottom of one branch
    // before the next: a, a\b, a\b\c, then d.
    for (Boolean f = tree.GetFirst(path); f; f = tree.GetNext(path))
        order.push_back(qfToStd(path));
    EXPECT_EQ(order, (std::vector<std::string>{"C:\\root\\a", "C:\\root\\a\\b", "C:\\root\\a\\b\\c", "C:\\root\\d",
                                               "C:\\root\\empty"}));

    // The doubled backslash at the end of the target must not end up in the created paths. An
    // empty folder is copied as well.
    ASSERT_TRUE(tree.CopyTree(StrCLASS("C:\\copy\\\\"), TRUE, TRUE));
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("copy/a/b/c/c.txt")), "c");
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("copy/d/d.txt")), "d");
    EXPECT_TRUE(fs::is_directory(host.C("copy/empty")));
    EXPECT_FALSE(fs::exists(host.C("copy/top.txt"))) << "files directly in the root stay behind";

    DirectoryCLASS flat("C:\\root");
    // CopyTree runs here without a BuildTree call before it. With both flags FALSE only the first
    // level of folders is made, with neither files nor deeper folders.
    ASSERT_TRUE(flat.CopyTree(StrCLASS("C:\\flat"), FALSE, FALSE));
    EXPECT_TRUE(fs::is_directory(host.C("flat/a")));
    EXPECT_FALSE(fs::exists(host.C("flat/a/b")));
    EXPECT_FALSE(fs::exists(host.C("flat/a/a.txt")));

    DirectoryCLASS leaf("C:\\root\\d");
    // Only subfolders are copied, so a root that holds just a file has nothing to copy and the
    // call fails.
    EXPECT_FALSE(leaf.CopyTree(StrCLASS("C:\\x"), TRUE, TRUE)) << "no subfolder";

    DirectoryCLASS copy("C:\\copy");
    ASSERT_TRUE(copy.RemoveTree());
    EXPECT_FALSE(fs::exists(host.C("copy")));
    // The copy is gone while the source is whole, so removal stayed within its own root.
    EXPECT_TRUE(fs::exists(host.C("root/a/b/c/c.txt")));
}

TEST_F(DirectoryTest, RemoveTreeRefusesDangerousRoots)
{
    host.WriteC("keep/x.txt", "x");
    // Covers the empty path, drive roots in several spellings, an unmapped drive, the CD drive, a
    // network share and a folder that does not exist.
    const char* refused[] = {"", "C:\\", "c:", "\\", "Q:\\somewhere", "D:\\", "\\\\server\\share", "C:\\missing"};
    for (const char* root : refused) {
        DirectoryCLASS dir(root);
        EXPECT_FALSE(dir.RemoveTree()) << root;
    }
    // The current folder is moved into "keep" so that a bare "C:" could be taken to mean that
    // folder. It must be refused all the same.
    ASSERT_TRUE(FileSpecCLASS("C:\\keep").SetCurrentDir());
    DirectoryCLASS bare("C:");
    EXPECT_FALSE(bare.RemoveTree()) << "a bare drive is its root";
    ASSERT_TRUE(FileSpecCLASS("C:\\").SetCurrentDir());
    DirectoryCLASS relativeRoot("..");
    EXPECT_FALSE(relativeRoot.RemoveTree()) << ".. of the root is the root";
    // A root wrongly accepted above would have taken this file with it.
    EXPECT_TRUE(fs::exists(host.C("keep/x.txt")));
}

}  // namespace
