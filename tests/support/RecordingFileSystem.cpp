/*
 * Logs changes made through the real file system and replays them to work out what a power cut
 * would have left. Open wraps each file so that its writes, truncations and syncs join the folder
 * changes in one shared log, in the order they were made. The starting files, as ReadFolder gives
 * them, and that log go to ForEachCut, which steps a PowerCutModel through the changes and shows
 * the files at each cut. ExpectReplacedWhole uses it to check one file. The replay knows files by
 * file name without their folder, so a log should concern a single folder.
 */
#include "tests/support/RecordingFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// A host file whose changes go to the shared log.
class RecordingFile final : public host::OpenFile {
public:
    RecordingFile(std::unique_ptr<host::OpenFile> inner, std::filesystem::path path,
                  std::shared_ptr<RecordingFileSystem::Log> log)
        : m_inner(std::move(inner)), m_path(std::move(path)), m_log(std::move(log))
    {
    }

    bool ReadAt(std::int64_t pos, void* buffer, std::size_t n, std::size_t& got) override
    {
        return m_inner->ReadAt(pos, buffer, n, got);
    }
    bool WriteAt(std::int64_t pos, const void* buffer, std::size_t n, std::size_t& put) override
    {
        const bool ok = m_inner->WriteAt(pos, buffer, n, put);
        // Noted even when the write failed, with the count the inner file reported in put, so that
        // a write that stopped half way replays with the bytes it left.
        Note(FileOp::Kind::Write, pos, std::string(static_cast<const char*>(buffer), put));
        return ok;
    }
    bool Size(std::int64_t& size) override { return m_inner->Size(size); }
    bool Truncate(std::int64_t size) override
    {
        if (!m_inner->Truncate(size))
            return false;
        Note(FileOp::Kind::Truncate, size, {});
        return true;
    }
    bool Sync() override
    {
        if (!m_inner->Sync())
            return false;
        Note(FileOp::Kind::Sync, 0, {});
        return true;
    }
    bool Close() override { return m_inner->Close(); }
    int  LastError() const override { return m_inner->LastError(); }

private:
    // The switch is read at each change, not at opening, so a file opened before Record(true) is
    // logged from then on. A write that put no bytes is left out.
    void Note(FileOp::Kind kind, std::int64_t position, std::string bytes)
    {
        if (m_log->on && (kind != FileOp::Kind::Write || !bytes.empty()))
            m_log->ops.push_back({kind, m_path, {}, position, std::move(bytes)});
    }

    std::unique_ptr<host::OpenFile>           m_inner;
    std::filesystem::path                     m_path;
    // Shared ownership keeps the log alive for a file that outlives the file system it came from.
    std::shared_ptr<RecordingFileSystem::Log> m_log;
};

}  // namespace

RecordingFileSystem::RecordingFileSystem() : m_log(std::make_shared<Log>()) {}

std::unique_ptr<host::OpenFile> RecordingFileSystem::Open(const std::filesystem::path& path, host::OpenMode mode,
                                                          int& error)
{
    auto file = m_posix.Open(path, mode, error);
    if (!file)
        return nullptr;
    // Logged before the caller gets the file, so the creation stands ahead of the file's writes in
    // the log.
    if (m_log->on && (mode == host::OpenMode::Create || mode == host::OpenMode::CreateNew))
        m_log->ops.push_back({FileOp::Kind::Create, path, {}, 0, {}});
    return std::make_unique<RecordingFile>(std::move(file), path, m_log);
}

bool RecordingFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The change is made first and logged only if it succeeded, so the replay holds no change that
    // the disk refused. Remove and SyncFolder keep the same order.
    if (!m_posix.Rename(from, to))
        return false;
    if (m_log->on)
        m_log->ops.push_back({FileOp::Kind::Rename, from, to, 0, {}});
    return true;
}

bool RecordingFileSystem::Remove(const std::filesystem::path& path)
{
    if (!m_posix.Remove(path))
        return false;
    if (m_log->on)
        m_log->ops.push_back({FileOp::Kind::Remove, path, {}, 0, {}});
    return true;
}

bool RecordingFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    if (!m_posix.SyncFolder(folder))
        return false;
    if (m_log->on)
        m_log->ops.push_back({FileOp::Kind::SyncFolder, folder, {}, 0, {}});
    return true;
}

void RecordingFileSystem::Record(bool on)
{
    // Turning recording off or on again does not clear the log; earlier changes stay in it.
    m_log->on = on;
}

const std::vector<FileOp>& RecordingFileSystem::Ops() const
{
    return m_log->ops;
}

FileImages ReadFolder(const std::filesystem::path& folder)
{
    FileImages files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

void WriteFolder(const std::filesystem::path& folder, const FileImages& files)
{
    // The old entries go first, so that names absent from files do not stay behind. A subfolder
    // that is not empty makes remove throw.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
}

void ApplyFileOp(FileImages& files, const FileOp& op, std::size_t keep)
{
    const std::string name = op.path.filename().string();
    switch (op.kind) {
    case FileOp::Kind::Create:
        files[name].clear();
        break;
    case FileOp::Kind::Write: {
        std::string&      file = files[name];
        const std::size_t n = std::min(keep, op.bytes.size());
        const std::size_t at = std::size_t(op.position);
        // A write past the end fills the gap with zeros: two bytes at position 5 of a 3-byte file
        // make it 7 bytes long, with bytes 3 and 4 zero.
        if (file.size() < at + n)
            file.resize(at + n, '\0');
        std::copy_n(op.bytes.begin(), n, file.begin() + std::ptrdiff_t(at));
        break;
    }
    case FileOp::Kind::Truncate:
        // Also lengthens a shorter file, with zeros.
        files[name].resize(std::size_t(op.position), '\0');
        break;
    case FileOp::Kind::Sync:
    case FileOp::Kind::SyncFolder:
        break;
    case FileOp::Kind::Remove:
        files.erase(name);
        break;
    case FileOp::Kind::Rename: {
        auto found = files.find(name);
        if (found != files.end()) {
            // The bytes are moved out before the erase destroys their entry. A file already under
            // the new name is replaced, and a rename of an absent name does nothing.
            std::string bytes = std::move(found->second);
            files.erase(found);
            files[op.to.filename().string()] = std::move(bytes);
        }
        break;
    }
    }
}

PowerCutModel::PowerCutModel(const FileImages& start)
{
    for (const auto& [name, bytes] : start) {
        // The starting names count as already synced, so each file has the same number in the
        // three maps.
        m_seen[name] = m_written[name] = m_synced[name] = m_files.size();
        m_files.push_back(bytes);
    }
}

void PowerCutModel::LoseNextRemoval(const std::string& name)
{
    m_losing.insert(name);
}

void PowerCutModel::Apply(const FileOp& op, std::size_t keep)
{
    const std::string name = op.path.filename().string();
    const auto        file = m_seen.find(name);
    switch (op.kind) {
    case FileOp::Kind::Create:
        if (file != m_seen.end()) {
            // An existing file is emptied under its old number, so every map that names this
            // number sees it empty, whether or not the folder is synced later.
            m_files[file->second].clear();
        } else {
            // A new file gets the next free number. Its name stays out of m_synced until a
            // SyncFolder.
            m_seen[name] = m_written[name] = m_files.size();
            m_files.emplace_back();
        }
        break;
    case FileOp::Kind::Write:
    case FileOp::Kind::Truncate:
        if (file != m_seen.end()) {
            // The bytes are lent to a one-entry map so that ApplyFileOp can do the change, then
            // moved back under the same number. A name the program no longer sees is ignored.
            FileImages one = {{name, std::move(m_files[file->second])}};
            ApplyFileOp(one, op, keep);
            m_files[file->second] = std::move(one[name]);
        }
        break;
    case FileOp::Kind::Sync:
        break;
    case FileOp::Kind::SyncFolder:
        // Takes over the names at once, including one whose removal was lost, since that name is
        // still in m_written.
        m_synced = m_written;
        break;
    case FileOp::Kind::Remove:
        m_seen.erase(name);
        // The erase both tests and uses up the mark, so a later removal of the same name counts
        // again.
        if (m_losing.erase(name) == 0)
            m_written.erase(name);
        break;
    case FileOp::Kind::Rename: {
        const std::string to = op.to.filename().string();
        // Only names move; the numbers and bytes stay. If a is file 0 and a new t is file 1,
        // renaming t to a makes a file 1 here, while m_synced still has a as file 0 with the old
        // bytes until the folder is synced.
        if (file != m_seen.end()) {
            m_seen[to] = file->second;
            m_seen.erase(file);
        }
        const auto written = m_written.find(name);
        if (written != m_written.end()) {
            m_written[to] = written->second;
            m_written.erase(written);
        }
        break;
    }
    }
}

FileImages PowerCutModel::Files(const Names& names) const
{
    FileImages files;
    for (const auto& [name, index] : names)
        files[name] = m_files[index];
    return files;
}

FileImages PowerCutModel::Seen() const
{
    return Files(m_seen);
}

FileImages PowerCutModel::AllNames() const
{
    return Files(m_written);
}

FileImages PowerCutModel::SyncedNames() const
{
    return Files(m_synced);
}

FileImages ForEachCut(PowerCutModel model, const std::vector<FileOp>& ops,
                      const std::function<void(const Cut&, const FileImages&)>& visit)
{
    for (std::size_t k = 0; k <= ops.size(); ++k) {
        // Cut after k changes: then the next one not at all, or written in
        // part. A cut just after a file's sync leaves what the cut before it
        // left.
        std::set<std::size_t> keeps = {0};
        if (k < ops.size() && ops[k].kind == FileOp::Kind::Write) {
            const std::size_t n = ops[k].bytes.size();
            // A write of 1300 bytes is cut after 0, 1, 512, 650 and 1024 bytes.
            keeps.insert({1, n / 2});
            for (std::size_t sector = 512; sector < n; sector += 512)
                keeps.insert(sector);
            // The whole write is not a partial cut; it is visited as the next k. For a one-byte
            // write this leaves just 0.
            keeps.erase(n);
        }
        const bool sameAsBefore = k > 0 && ops[k - 1].kind == FileOp::Kind::Sync;
        for (std::size_t keep : keeps) {
            if (keep == 0 && sameAsBefore)
                continue;
            // Each cut works on a copy, so that a partial write does not stay in the model, which
            // then gets the same change whole. A keep above 0 occurs only when ops[k] is a write.
            PowerCutModel cut = model;
            if (keep > 0)
                cut.Apply(ops[k], keep);
            const FileImages all = cut.AllNames();
            const FileImages synced = cut.SyncedNames();
            visit({k, keep, false}, all);
            // The second visit is skipped when the unsynced names make no difference.
            if (synced != all)
                visit({k, keep, true}, synced);
        }
        if (k < ops.size())
            model.Apply(ops[k]);
    }
    return model.Seen();
}

void ExpectReplacedWhole(const FileImages& before, const std::vector<FileOp>& ops, const std::string& name,
                         const std::string& newBytes)
{
    const auto old = before.find(name);
    // The file must exist beforehand, as its old bytes are one of the two accepted results.
    ASSERT_NE(old, before.end()) << name;
    const FileImages seen = ForEachCut(PowerCutModel(before), ops, [&](const Cut& cut, const FileImages& files) {
        SCOPED_TRACE(testing::Message() << "cut after " << cut.done << " changes and " << cut.keep
                                        << " bytes, names " << (cut.namesSynced ? "synced only" : "all kept"));
        const auto file = files.find(name);
        // Leaves the lambda for this cut only; the other cuts are still checked.
        ASSERT_NE(file, files.end());
        if (cut.done < ops.size())
            EXPECT_TRUE(file->second == old->second || file->second == newBytes) << file->second;
        else
            EXPECT_EQ(file->second, newBytes);
    });
    EXPECT_EQ(seen.at(name), newBytes);
}

}  // namespace testsupport
