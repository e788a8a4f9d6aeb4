/*
 * Checks the registry in memory and the one kept in files, mostly for what survives when loading
 * or saving goes wrong. The file tests share a pattern: install a file system that records or
 * injects faults, build a registry over a temporary folder, change it, then compare what it
 * answers with the bytes on disk or with a second registry loaded from the same folder. The file
 * system is installed before the registry is built, and faults meant for saving are switched on
 * only after loading. A refused change must leave both the file and the values in memory as they
 * were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "host/Host.h"
#include "host/Registry.h"
#include "tests/host/UnusableFiles.h"
#include "tests/support/RecordingFileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

using host::FileRegistry;
using host::Hive;
using host::Registry;
using host::RegValue;

// Covers the bytes a text format finds hard: NUL, line ends, quotes and backslashes. The counter
// is an int because a char could not reach 256 to end the loop.
std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

TEST(Registry, KeysCompareWithoutCaseAndKeepTheirCase)
{
    host::MemoryRegistry reg;
    ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, "Software\\Quill\\App"));
    EXPECT_TRUE(reg.KeyExists(Hive::CurrentUser, "SOFTWARE\\quill\\app"));
    EXPECT_FALSE(reg.KeyExists(Hive::LocalMachine, "Software\\Quill"));
    ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, "software\\QUILL\\Zeta"));
    std::string name;
    // Sub-keys are asked for by index until the call returns false. Zeta was made through a path
    // in other letter case, yet it appears beside App, so the parents were matched and not made
    // twice.
    ASSERT_TRUE(reg.EnumSubKey(Hive::CurrentUser, "Software\\Quill", 0, name));
    EXPECT_EQ(name, "App");
    ASSERT_TRUE(reg.EnumSubKey(Hive::CurrentUser, "Software\\Quill", 1, name));
    EXPECT_EQ(name, "Zeta");
    EXPECT_FALSE(reg.EnumSubKey(Hive::CurrentUser, "Software\\Quill", 2, name));

    // Only a key without sub-keys can be deleted, so a tree has to be removed from its leaves
    // upwards. Deleting a key that is already gone fails as well.
    EXPECT_FALSE(reg.DeleteKey(Hive::CurrentUser, "Software\\Quill")) << "it has sub-keys";
    EXPECT_TRUE(reg.DeleteKey(Hive::CurrentUser, "Software\\Quill\\app"));
    EXPECT_FALSE(reg.DeleteKey(Hive::CurrentUser, "Software\\Quill\\app"));
    EXPECT_FALSE(reg.SetValue(Hive::CurrentUser, "Software\\Missing", "v", {}));
}

TEST(Registry, SeedsTheProgramFilesFolder)
{
    host::MemoryRegistry reg;
    RegValue             value;
    ASSERT_TRUE(reg.QueryValue(Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                               value));
    EXPECT_EQ(value.type, host::kRegString);
    // The explicit length keeps the closing NUL: the path has 16 characters and the stored string
    // value counts 17 bytes.
    EXPECT_EQ(value.data, std::string("C:\\Program Files\0", 17));
}

TEST(FileRegistry, KeepsEveryByteAcrossAReload)
{
    testsupport::TempDir dir;
    const std::string    key = "Software\\Quillfeather Studios\\Skyloom\\Preferences";
    {
        // The inner block ends this registry's life, so the checks after it can be met only from
        // the file and not from values still in memory.
        FileRegistry reg(dir.Path());
        ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, key));
        ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, key, "Text", {host::kRegString, AllBytes()}));
        ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, key, "Blob", {host::kRegBinary, AllBytes()}));
        // The four bytes are the number with its lowest byte first, so 0A 00 00 80 is 8000000A,
        // the form looked for in the file text below. The length is given because the literal
        // contains NULs.
        ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, key, "Number", {host::kRegDword, std::string("\x0A\0\0\x80", 4)}));
        // Joins a name that needs escaping with a type number that has no name here. Both must
        // come back unchanged, so an unfamiliar type is kept and not refused.
        ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, key, std::string("N\\a\"m\x7F", 6), {99, "z"}));
        ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, "Software\\Empty"));
    }
    FileRegistry reg(dir.Path());
    EXPECT_EQ(reg.LoadError(Hive::CurrentUser), "");
    RegValue v;
    ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, key, "text", v));
    EXPECT_EQ(v.type, host::kRegString);
    EXPECT_EQ(v.data, AllBytes());
    ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, key, "BLOB", v));
    EXPECT_EQ(v.type, host::kRegBinary);
    EXPECT_EQ(v.data, AllBytes());
    ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, key, "Number", v));
    EXPECT_EQ(v.type, host::kRegDword);
    EXPECT_EQ(v.data, std::string("\x0A\0\0\x80", 4));
    ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, key, std::string("N\\a\"m\x7F", 6), v));
    EXPECT_EQ(v.type, 99u);
    EXPECT_TRUE(reg.KeyExists(Hive::CurrentUser, "Software\\Empty"));

    const std::string text = testsupport::ReadFileBytes(reg.HivePath(Hive::CurrentUser));
    EXPECT_NE(text.find("value \"Number\" dword 8000000A\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key \"Software\" \"Quillfeather Studios\" \"Skyloom\" \"Preferences\"\n"), std::string::npos);
    // In quoted text the backslash, the quote and byte 7F are written as \x and two hex digits.
    // The type stays decimal, 99, while the data byte 'z' becomes 7A.
    EXPECT_NE(text.find("value \"N\\x5Ca\\x22m\\x7F\" hex 99 7A\n"), std::string::npos);
}

TEST(FileRegistry, LeavesACorruptHiveFileAloneAndRefusesChanges)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule of the format, and the reason is a fragment of the error it must
    // give. For instance, \x4 is an escape cut short, ABC leaves half a byte over, 99999999999
    // does not fit 32 bits, and \x5C would smuggle a path separator into a single key name.
    const Case cases[] = {
        {"not a registry\n", "header"},
        {"skyloom registry 1\nvalue \"a\" sz \"b\"\n", "before any key"},
        {"skyloom registry 1\nkey \"a\"\nvalue \"a\" sz \"b\\x4\"\n", "quoted text"},
        {"skyloom registry 1\nkey \"a\"\nvalue \"a\" dword 12\n", "eight hex digits"},
        {"skyloom registry 1\nkey \"a\"\nvalue \"a\" hex 3 ABC\n", "pairs of hex digits"},
        {"skyloom registry 1\nkey \"a\"\nvalue \"a\" hex 99999999999 00\n", "type number"},
        {"skyloom registry 1\nkey \"a\"", "line end"},
        {"skyloom registry 1\nkey \"a\\x5Cb\"\n", "without a backslash"},
        {"skyloom registry 1\nfrobnicate\n", "must begin with"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        auto                 path = dir.Write("current-user.reg", c.text);
        FileRegistry         reg(dir.Path());
        EXPECT_NE(reg.LoadError(Hive::CurrentUser).find(c.reason), std::string::npos)
            << c.text << " -> " << reg.LoadError(Hive::CurrentUser);
        // Key "a" is well formed in several of these files, but one bad line rejects the whole
        // hive, so nothing read before it may show.
        EXPECT_FALSE(reg.KeyExists(Hive::CurrentUser, "a"));
        EXPECT_FALSE(reg.CreateKey(Hive::CurrentUser, "b"));
        EXPECT_EQ(testsupport::ReadFileBytes(path), c.text) << "the file is kept as it was";
        EXPECT_TRUE(reg.CreateKey(Hive::LocalMachine, "b")) << "other hives work";
    }
}

// The names of the hives' temporary files left in a folder, sorted.
std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Looks for ".new" anywhere in the name, which also finds names with a suffix after it,
        // such as current-user.reg.new-000000.
        if (entry.path().filename().string().find(".new") != std::string::npos)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileRegistry, AFailedSaveKeepsTheOldFileAndTheOldValues)
{
    testsupport::TempDir dir;
    auto                 faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    // The pointer is taken before ownership moves to the host. It stays usable while this file
    // system is installed, which lets the test change faults under a live registry.
    auto*                plan = &faulty->Plan();
    host::InstallFileSystem(std::move(faulty));
    FileRegistry reg(dir.Path());
    ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, "k"));
    ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "old"}));
    const std::string before = testsupport::ReadFileBytes(reg.HivePath(Hive::CurrentUser));

    // Walks through pointers to the plan's flags. The plan is reset in each pass, so one fault
    // acts at a time and a failure cannot be owed to the flag of an earlier pass.
    for (bool host::FaultPlan::*fault :
         {&host::FaultPlan::failRename, &host::FaultPlan::failWrites, &host::FaultPlan::failClose}) {
        *plan = host::FaultPlan{};
        plan->*fault = true;
        EXPECT_FALSE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "new"}));
        RegValue v;
        ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, "k", "v", v));
        EXPECT_EQ(v.data, "old");
        EXPECT_EQ(testsupport::ReadFileBytes(reg.HivePath(Hive::CurrentUser)), before);
        EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>{});
    }
}

// A registry over a recording file system (installed first), its hive
// holding k\v = "old"; nothing is recorded until the test asks.
struct RecordedRegistry {
    explicit RecordedRegistry(const std::filesystem::path& folder) : recorder(InstallRecorder()), reg(folder)
    {
        EXPECT_TRUE(reg.CreateKey(Hive::CurrentUser, "k"));
        EXPECT_TRUE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "old"}));
    }
    static testsupport::RecordingFileSystem* InstallRecorder()
    {
        auto  files = std::make_unique<testsupport::RecordingFileSystem>();
        // Taken before the move, since the unique_ptr is empty afterwards. The host owns the
        // recorder; this pointer only observes it.
        auto* pRecorder = files.get();
        host::InstallFileSystem(std::move(files));
        return pRecorder;
    }

    // Must stay declared before the registry: members are initialised in declaration order, and
    // the recorder has to be installed before the registry first touches a file.
    testsupport::RecordingFileSystem* recorder;
    FileRegistry                      reg;
};

TEST(FileRegistry, ASavedChangeOutlastsAPowerCut)
{
    testsupport::TempDir              dir;
    RecordedRegistry                  recorded(dir.Path());
    FileRegistry&                     reg = recorded.reg;
    testsupport::RecordingFileSystem* recorder = recorded.recorder;
    // The starting images must be read before recording begins, because the recorded operations
    // are judged as changes to exactly this state.
    const testsupport::FileImages     before = testsupport::ReadFolder(dir.Path());
    recorder->Record(true);
    ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "new"}));
    recorder->Record(false);
    const auto path = reg.HivePath(Hive::CurrentUser);
    testsupport::ExpectReplacedWhole(before, recorder->Ops(), path.filename().string(),
                                     testsupport::ReadFileBytes(path));
}

// The writes of hive files among recorded changes: renames over a hive
// file, file syncs and folder syncs.
struct HiveWrites {
    int renames = 0;
    int syncs = 0;
    int folderSyncs = 0;

    bool operator==(const HiveWrites&) const = default;
};

// Counts by kind alone and does not look at paths, so the recording must span nothing but registry
// work. Operations of other kinds are passed over.
HiveWrites CountWrites(const std::vector<testsupport::FileOp>& ops)
{
    HiveWrites writes;
    for (const auto& op : ops) {
        writes.renames += op.kind == testsupport::FileOp::Kind::Rename ? 1 : 0;
        writes.syncs += op.kind == testsupport::FileOp::Kind::Sync ? 1 : 0;
        writes.folderSyncs += op.kind == testsupport::FileOp::Kind::SyncFolder ? 1 : 0;
    }
    return writes;
}

// What the cases below may have changed.
std::string Describe(const Registry& reg)
{
    // Puts the state into one string so that two registries can be compared at once. The starting
    // state gives "old - ", and the nested batch case gives "- new sub m".
    std::string text;
    for (const char* name : {"v", "v9"}) {
        RegValue value;
        text += reg.QueryValue(Hive::CurrentUser, "k", name, value) ? value.data : "-";
        text += ' ';
    }
    return text + (reg.KeyExists(Hive::CurrentUser, "k\\sub") ? "sub " : "") +
           (reg.KeyExists(Hive::LocalMachine, "m") ? "m" : "");
}

// A hive is written once for a batch of changes, at the end of the
// outermost batch, and not at all when nothing in it changed.
TEST(FileRegistry, ABatchWritesEachChangedHiveOnceAndNothingUnchanged)
{
    struct Case {
        const char*                    name;
        std::function<void(Registry&)> change;
        int                            hivesWritten;
    };
    const RegValue kOld{host::kRegString, "old"};
    const RegValue kNew{host::kRegString, "new"};
    const Case     cases[] = {
            {"a value set to what it holds", [&](Registry& r) { EXPECT_TRUE(r.SetValue(Hive::CurrentUser, "k", "v", kOld)); },
             0},
            {"a key made again", [](Registry& r) { EXPECT_TRUE(r.CreateKey(Hive::CurrentUser, "k")); }, 0},
            {"an empty batch",
             [](Registry& r) {
             host::RegistryBatch batch(r);
             EXPECT_TRUE(batch.End());
         },
             0},
            {"a batch whose changes cancel out",
             [&](Registry& r) {
             // The value goes from "old" to "new" and back. No write is expected, so what counts
             // is the difference from the saved state when the batch ends, not whether a change
             // was made.
             host::RegistryBatch batch(r);
             EXPECT_TRUE(r.SetValue(Hive::CurrentUser, "k", "v", kNew));
             EXPECT_TRUE(r.SetValue(Hive::CurrentUser, "k", "v", kOld));
             EXPECT_TRUE(batch.End());
         },
             0},
            {"nested batches of keys and values in two hives",
             [&](Registry& r) {
             // Thirteen changes fall on two hives: ten values, a sub-key and a deletion in
             // CurrentUser, and one key in LocalMachine. One write for each hive is expected,
             // hence 2.
             host::RegistryBatch outer(r);
             for (int i = 0; i < 10; ++i)
                 EXPECT_TRUE(r.SetValue(Hive::CurrentUser, "k", "v" + std::to_string(i), kNew));
             {
                 // Ends with its block, without a call to End. The outer batch is still open then,
                 // so nothing may be written yet.
                 host::RegistryBatch inner(r);
                 EXPECT_TRUE(r.CreateKey(Hive::CurrentUser, "k\\sub"));
                 EXPECT_TRUE(r.CreateKey(Hive::LocalMachine, "m"));
                 EXPECT_TRUE(r.DeleteValue(Hive::CurrentUser, "k", "v"));
             }
             RegValue value;
             EXPECT_TRUE(r.QueryValue(Hive::CurrentUser, "k", "v9", value)) << "changes are seen before they are kept";
             EXPECT_TRUE(outer.End());
         },
             2},
    };
    for (const auto& c : cases) {
        // A new folder and recorder for each case keep the counts and the hive contents of one
        // case out of the next.
        testsupport::TempDir              dir;
        RecordedRegistry                  recorded(dir.Path());
        FileRegistry&                     reg = recorded.reg;
        testsupport::RecordingFileSystem* recorder = recorded.recorder;
        recorder->Record(true);
        c.change(reg);
        recorder->Record(false);
        const int n = c.hivesWritten;
        // A full save of one hive is one file sync, one rename and one folder sync, so the three
        // counts must be equal. With n at 0, not even a stray sync is allowed.
        EXPECT_EQ(CountWrites(recorder->Ops()), (HiveWrites{n, n, n})) << c.name;
        // What was kept is what a new start reads.
        FileRegistry again(dir.Path());
        EXPECT_EQ(Describe(again), Describe(reg)) << c.name;
    }
}

// A batch is kept whole or not at all: a power cut leaves the old file or
// the new one, and a batch that cannot be kept is undone in memory too.
TEST(FileRegistry, ABatchIsKeptWholeOrNotAtAll)
{
    testsupport::TempDir dir;
    {
        RecordedRegistry                  recorded(dir.Path());
        FileRegistry&                     reg = recorded.reg;
        testsupport::RecordingFileSystem* recorder = recorded.recorder;
        const testsupport::FileImages     before = testsupport::ReadFolder(dir.Path());
        recorder->Record(true);
        {
            // End is not called here: leaving the block finishes the batch and saves it. That has
            // to happen before recording stops, or the operations checked below would be missing.
            host::RegistryBatch batch(reg);
            ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "new"}));
            ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, "k\\sub"));
            ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, "k\\sub", "w", {host::kRegDword, "\x01\x02\x03\x04"}));
        }
        recorder->Record(false);
        const auto path = reg.HivePath(Hive::CurrentUser);
        testsupport::ExpectReplacedWhole(before, recorder->Ops(), path.filename().string(),
                                         testsupport::ReadFileBytes(path));
    }
    auto  faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    auto* plan = &faulty->Plan();
    host::InstallFileSystem(std::move(faulty));
    // Loads what the first half saved, so "new" is now the value to fall back to. The fault is set
    // only afterwards and hits the save alone.
    FileRegistry      reg(dir.Path());
    const std::string before = testsupport::ReadFileBytes(reg.HivePath(Hive::CurrentUser));
    plan->failRename = true;
    host::RegistryBatch batch(reg);
    ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "lost"}));
    ASSERT_TRUE(reg.CreateKey(Hive::CurrentUser, "gone"));
    // Both changes were accepted while the batch was open, so the failure first appears here. The
    // value must return to "new" and the added key must vanish, or memory would promise what the
    // file does not hold.
    EXPECT_FALSE(batch.End());
    RegValue value;
    ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, "k", "v", value));
    EXPECT_EQ(value.data, "new");
    EXPECT_FALSE(reg.KeyExists(Hive::CurrentUser, "gone"));
    EXPECT_EQ(testsupport::ReadFileBytes(reg.HivePath(Hive::CurrentUser)), before);
}

TEST(FileRegistry, AChangeWhoseFolderCannotBeSyncedFails)
{
    testsupport::TempDir dir;
    auto                 faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    // Syncing the file is not enough: until the folder is synced too, a power cut may lose the new
    // name. The change is therefore reported as failed and taken back in memory.
    faulty->Plan().failFolderSync = true;
    host::InstallFileSystem(std::move(faulty));
    FileRegistry reg(dir.Path());
    EXPECT_FALSE(reg.CreateKey(Hive::CurrentUser, "k"));
    EXPECT_FALSE(reg.KeyExists(Hive::CurrentUser, "k"));
}

// What is at a path: its type, and a regular file's bytes.
std::string Describe(const std::filesystem::path& path)
{
    // Looks at a link itself and does not follow it. Only a regular file is read, because opening
    // something like a pipe could wait for ever; for the rest the type number alone is compared.
    const auto type = std::filesystem::symlink_status(path).type();
    return std::to_string(static_cast<int>(type)) +
           (type == std::filesystem::file_type::regular ? testsupport::ReadFileBytes(path) : std::string());
}

TEST(FileRegistry, AHiveFileThatCannotBeReadIsKeptAndRefusesChangesWithoutWaiting)
{
    for (const auto& u : conftest::kUnusableFiles) {
        testsupport::TempDir dir;
        auto&                plan = conftest::InstallFaultyFiles();
        const auto           path = dir.Path() / "current-user.reg";
        u.make(path, plan);
        const std::string before = Describe(path);

        FileRegistry reg(dir.Path());
        // Clears the faults once loading is over, so the refusals below come from the remembered
        // load failure and not from a fault that is still acting.
        plan = host::FaultPlan{};
        EXPECT_NE(reg.LoadError(Hive::CurrentUser).find(path.string() + ": " + u.reason), std::string::npos)
            << u.name << ": " << reg.LoadError(Hive::CurrentUser);
        EXPECT_FALSE(reg.CreateKey(Hive::CurrentUser, "k")) << u.name;
        EXPECT_FALSE(reg.DeleteKey(Hive::CurrentUser, "k")) << u.name;
        EXPECT_EQ(Describe(path), before) << u.name << ": kept as it was";
    }
}

TEST(FileRegistry, AHiveFileWithoutReadPermissionIsKept)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    testsupport::TempDir dir;
    const auto           path = dir.Write("current-user.reg", "skyloom registry 1\nkey \"k\"\n");
    // Takes away access to the file but not to its folder. A save by rename needs only the folder,
    // so it could still replace the unread file; the refusal after loading is what protects it.
    // Read access is given back below so that the bytes can be compared.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    FileRegistry reg(dir.Path());
    EXPECT_NE(reg.LoadError(Hive::CurrentUser).find("cannot be opened (Permission denied)"), std::string::npos)
        << reg.LoadError(Hive::CurrentUser);
    EXPECT_FALSE(reg.CreateKey(Hive::CurrentUser, "other"));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "skyloom registry 1\nkey \"k\"\n");
}

// A registry whose files cannot be written costs the run its saving, not
// its play: the first problem is told once, naming the hive file and why,
// and every later refused change goes without a word (the callers keep
// their values in memory).
TEST(FileRegistry, AHiveThatCannotBeSavedIsToldOnceForTheWholeRegistry)
{
    struct Case {
        const char*                                       name;
        std::function<void(const std::filesystem::path&)> makeFolder;  // before loading
        std::function<void(host::FaultPlan&)>             fault;       // after loading
        std::string                                       told;        // after the hive file's path
    };
    const Case cases[] = {
        {"the registry folder is a regular file",
         [](const std::filesystem::path& folder) { std::ofstream(folder) << "a file"; },
         [](host::FaultPlan&) {}, ": cannot be opened (Not a directory)"},
        {"every write fails", [](const std::filesystem::path&) {}, [](host::FaultPlan& plan) { plan.failWrites = true; },
         " cannot be written (Input/output error): preference changes are not saved"},
        {"no file can be made", [](const std::filesystem::path&) {}, [](host::FaultPlan& plan) { plan.failOpen = true; },
         " cannot be written (Input/output error): preference changes are not saved"},
        {"the folder cannot be synced", [](const std::filesystem::path&) {},
         [](host::FaultPlan& plan) { plan.failFolderSync = true; },
         " cannot be written (Input/output error): preference changes are not saved"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const auto           folder = dir.Path() / "registry";
        // Runs before the registry exists, because the regular file in the folder's place has to
        // be met while loading. The other cases leave the folder absent.
        c.makeFolder(folder);
        auto&                    plan = conftest::InstallFaultyFiles();
        // Declared before the registry, whose callback holds a reference to it, so that it is
        // destroyed later than the registry.
        std::vector<std::string> told;
        FileRegistry             reg(folder, [&told](const std::string& text) { told.push_back(text); });
        c.fault(plan);
        // Three hives with thirty keys each make 90 refused attempts, against which a single
        // message is expected. CurrentUser goes first, so its file is the one named.
        for (Hive hive : {Hive::CurrentUser, Hive::LocalMachine, Hive::ClassesRoot}) {
            for (int i = 0; i < 30; ++i) {
                const std::string key = "k" + std::to_string(i);
                // One of the two calls has to fail. If the key cannot be made, the value is not
                // tried at all.
                EXPECT_FALSE(reg.CreateKey(hive, key) && reg.SetValue(hive, key, "v", {host::kRegString, "x"}))
                    << c.name;
            }
        }
        ASSERT_EQ(told.size(), 1u) << c.name << ": " << ::testing::PrintToString(told);
        EXPECT_EQ(told[0], "registry file " + reg.HivePath(Hive::CurrentUser).string() + c.told) << c.name;
    }
}

TEST(FileRegistry, SavingThroughASymbolicLinkKeepsTheLink)
{
    testsupport::TempDir dir;
    const auto           target = dir.Write("elsewhere/user.reg", "skyloom registry 1\nkey \"k\"\n");
    std::filesystem::create_directories(dir.Path() / "registry");
    const auto link = dir.Path() / "registry" / "current-user.reg";
    // A relative target is resolved from the folder that holds the link, so "../elsewhere" leads
    // from registry back to the temporary folder.
    std::filesystem::create_symlink("../elsewhere/user.reg", link);
    {
        FileRegistry reg(dir.Path() / "registry");
        ASSERT_EQ(reg.LoadError(Hive::CurrentUser), "");
        ASSERT_TRUE(reg.KeyExists(Hive::CurrentUser, "k"));
        ASSERT_TRUE(reg.SetValue(Hive::CurrentUser, "k", "v", {host::kRegString, "new"}));
    }
    // A rename onto the link's own path would put a regular file in its place and leave the target
    // stale. The new text must therefore be in the target, and the temporary file is looked for
    // beside the target too.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(testsupport::ReadFileBytes(target).find("value \"v\" sz \"new\""), std::string::npos);
    EXPECT_EQ(TemporaryFilesIn(target.parent_path()), std::vector<std::string>{});
    FileRegistry reg(dir.Path() / "registry");
    RegValue     v;
    ASSERT_TRUE(reg.QueryValue(Hive::CurrentUser, "k", "v", v));
    EXPECT_EQ(v.data, "new");
}

// Every title of the user writes the same hives: each write goes through a
// temporary file of its own, made beside the hive, so that a name another
// write uses, or a link planted at the name writes once used, is never
// written through. A folder others may write in is not written at all.
TEST(FileRegistry, EachWriteHasATemporaryFileOfItsOwnInAFolderOfTheUsers)
{
    testsupport::TempDir dir;
    const auto           outside = dir.Write("outside/kept.txt", "kept");
    const auto           folder = dir.Path() / "registry";
    FileRegistry         first(folder);
    // Two registries over one folder stand for two programs running at once. Both are built before
    // either writes, so neither has loaded the other's key.
    FileRegistry         second(folder);
    ASSERT_TRUE(first.CreateKey(Hive::CurrentUser, "k"));
    ASSERT_TRUE(second.CreateKey(Hive::CurrentUser, "k"));
    const auto hive = first.HivePath(Hive::CurrentUser);
    // Two traps at likely temporary names. The first link leads to an existing file that would be
    // overwritten; the second leads to a missing one that would be created. Both links must also
    // still be there at the end.
    std::filesystem::create_symlink(outside, hive.string() + ".new");
    std::filesystem::create_symlink(dir.Path() / "outside" / "made.txt", hive.string() + ".new-000000");
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(first.SetValue(Hive::CurrentUser, "k", "first", {host::kRegString, std::to_string(i)}));
        ASSERT_TRUE(second.SetValue(Hive::CurrentUser, "k", "second", {host::kRegString, std::to_string(i)}));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(outside), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "outside" / "made.txt"));
    EXPECT_EQ(TemporaryFilesIn(folder), (std::vector<std::string>{"current-user.reg.new", "current-user.reg.new-000000"}))
        << "only the links planted";
    // The loop ends with a write by the second registry, so its last value, 9, must be in the
    // file. Nothing is asserted here about the values of the first.
    EXPECT_NE(testsupport::ReadFileBytes(hive).find("value \"second\" sz \"9\""), std::string::npos);

    std::vector<std::string> told;
    // Mode 0777 lets others write in the folder, where they could swap files under the registry.
    // The change is refused with one message that names the folder, not the hive file.
    std::filesystem::permissions(folder, std::filesystem::perms(0777));
    FileRegistry open(folder, [&told](const std::string& text) { told.push_back(text); });
    EXPECT_FALSE(open.CreateKey(Hive::CurrentUser, "other"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("the registry folder '" + folder.string() + "' can be written by other users"), std::string::npos)
        << told[0];
    std::filesystem::permissions(folder, std::filesystem::perms(0700));
}

}  // namespace
