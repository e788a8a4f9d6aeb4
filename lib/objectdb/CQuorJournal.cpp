/*
 * Gathers a transaction's writes to a file as pages in memory and puts them in place only after
 * the old contents stand in a journal beside it. begin fixes the starting length, write and
 * setLength change only the pages and lengths, and read lays the pages over the file. complete
 * writes the journal, then the pages, then empties and removes the journal. After an interrupted
 * commit recover plays a whole journal back; a rollback that fails while running is kept in
 * m_rollback, and settle applies it before the next begin or complete goes on.
 */
#include "lib/objectdb/CQuorJournal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "host/Host.h"
#include "lib/objectdb/CQuorError.h"

namespace {

constexpr BYTE   kMagic[4] = {'Q', 'J', 'N', 'L'};
constexpr ULONG  kJournalVersion = 1;
constexpr ULONG  kFixedBytes = 16;  // magic, version, old length, entry count
constexpr ULONG  kEntryHead = 8;    // position, length
constexpr ULONG  kRunPages = 64;    // pages put in place by one write at most
// Sums of position and size are formed in ULLONG and held to this limit, so that a ULONG end such
// as the one in write cannot wrap.
constexpr ULLONG kMaxFileLength = 0xFFFFFFF8u;
// A journal of every page of the largest file, with its fields.
constexpr ULLONG kMaxJournalBytes =
    kFixedBytes + (kMaxFileLength / CQuorJournal::kPageSize + 1) * (kEntryHead + CQuorJournal::kPageSize) + 4;

// Each entry is one byte value pushed through eight shifts of the reflected CRC-32 polynomial,
// worked out at compile time; crc32 then needs one lookup a byte.
constexpr std::array<ULONG, 256> makeCrcTable()
{
    std::array<ULONG, 256> table{};
    for (ULONG i = 0; i < 256; ++i) {
        ULONG c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<ULONG, 256> kCrcTable = makeCrcTable();

ULONG crc32(std::span<const BYTE> bytes)
{
    ULONG c = 0xFFFFFFFFu;
    for (BYTE b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void readExactly(host::OpenFile& file, ULLONG position, BYTE* out, ULONG n)
{
    std::size_t got = 0;
    if (n > 0 && (!file.ReadAt(std::int64_t(position), out, n, got) || got < n))
        QuorReraise(QuorFoldError(file.LastError()), "File read failed!");
}

void writeExactly(host::OpenFile& file, ULLONG position, const BYTE* in, std::size_t n)
{
    std::size_t put = 0;
    if (n > 0 && (!file.WriteAt(std::int64_t(position), in, n, put) || put < n))
        QuorReraise(QuorFoldError(file.LastError()), "File write failed!");
}

void truncate(host::OpenFile& file, ULONG length)
{
    if (!file.Truncate(length))
        QuorReraise(QuorFoldError(file.LastError()), "Set file length failed!");
}

void sync(host::OpenFile& file)
{
    if (!file.Sync())
        QuorReraise(QuorFoldError(file.LastError()), "File flush failed!");
}

void removeFile(const std::filesystem::path& path)
{
    if (!host::GetFileSystem().Remove(path))
        QuorReraise(QuorFoldError(errno), "File delete failed!");
}

// Makes the names made or removed beside the file so far survive a power cut.
void syncFolder(const std::filesystem::path& path)
{
    if (!host::GetFileSystem().SyncFolder(host::FileSystem::FolderOf(path)))
        QuorReraise(QuorFoldError(errno), "File flush failed!");
}

Boolean journalExists(const std::filesystem::path& path)
{
    int error = 0;
    return host::GetFileSystem().Open(path, host::OpenMode::Read, error) != nullptr;
}

// Removes a journal for good; one already gone counts as removed. Synced:
// the removal outlasts a power cut.
void removeJournal(const std::filesystem::path& path, Boolean synced)
{
    if (!host::GetFileSystem().Remove(path)) {
        // Saved first, since the attempt to open the journal may change errno.
        const int error = errno;
        if (journalExists(path))
            QuorReraise(QuorFoldError(error), "File delete failed!");
    }
    if (synced)
        syncFolder(path);
}

}  // namespace

// The suffix joins the file name without a separator: a.db gives a.db-journal in the same folder.
std::filesystem::path CQuorJournal::pathFor(const std::filesystem::path& file)
{
    std::filesystem::path journal = file;
    journal += "-journal";
    return journal;
}

CQuorJournal::CQuorJournal(const std::filesystem::path& filePath) : m_path(pathFor(filePath)) {}

void CQuorJournal::removeStale(const std::filesystem::path& filePath)
{
    const std::filesystem::path journal = pathFor(filePath);
    if (journalExists(journal))
        removeFile(journal);
}

void CQuorJournal::recover(host::OpenFile& file, Boolean readOnly)
{
    int                             error = 0;
    std::unique_ptr<host::OpenFile> j = host::GetFileSystem().Open(m_path, host::OpenMode::Read, error);
    if (!j) {
        // A missing journal means there is nothing to undo; other failures to open it are raised,
        // as an unfinished commit may be waiting.
        if (error == ENOENT)
            return;
        QuorReraise(QuorFoldError(error), "File open failed!");
    }
    std::int64_t size = 0;
    if (!j->Size(size))
        QuorReraise(QuorFoldError(j->LastError()), "Get file length failed!");
    // A size out of range leaves bytes empty, which parse refuses, so such a journal is treated as
    // torn.
    std::vector<BYTE> bytes;
    if (size >= 0 && ULLONG(size) <= kMaxJournalBytes) {
        bytes.resize(std::size_t(size));
        std::size_t got = 0;
        if (!bytes.empty() && (!j->ReadAt(0, bytes.data(), bytes.size(), got) || got < bytes.size()))
            QuorReraise(QuorFoldError(j->LastError()), "File read failed!");
    }
    if (!j->Close())
        QuorReraise(QuorFoldError(j->LastError()), "File close failed!");
    j.reset();

    std::vector<Entry> entries;
    ULONG              length = 0;
    const Boolean      whole = parse(bytes, entries, length);
    if (!whole) {
        // Nothing to undo. A torn journal that cannot go is ignored again at
        // the next open and replaced by the next commit.
        if (!readOnly)
            host::GetFileSystem().Remove(m_path);
        return;
    }
    if (readOnly)
        QuorReraise(kQuorErrUnfinishedCommit, "Database has an unfinished commit!");
    playBack(file, entries, length);
}

// Parsed in full before anything is written: a journal that is not whole and
// sound was cut before the first write in place.
Boolean CQuorJournal::parse(std::span<const BYTE> bytes, std::vector<Entry>& entries, ULONG& length)
{
    // The shortest journal has 16 fixed bytes and a 4-byte checksum. One that complete has emptied
    // to 0 bytes fails here and is thereby ignored.
    if (bytes.size() < kFixedBytes + 4)
        return FALSE;
    const std::span<const BYTE> body = bytes.first(bytes.size() - 4);
    host::ByteReader            tail(std::as_bytes(bytes.last(4)));
    std::uint32_t               checksum = 0;
    if (!tail.U32LE(checksum) || checksum != crc32(body))
        return FALSE;
    host::ByteReader           r(std::as_bytes(body));
    std::span<const std::byte> magic;
    std::uint32_t              version = 0;
    std::uint32_t              count = 0;
    if (!r.Bytes(4, magic) || !std::equal(magic.begin(), magic.end(), std::as_bytes(std::span(kMagic)).begin()) ||
        !r.U32LE(version) || version != kJournalVersion || !r.U32LE(length) || length > kMaxFileLength ||
        !r.U32LE(count) || count > r.Remaining() / kEntryHead)
        return FALSE;
    // end keeps the entries ascending and apart: after one at 0 with 100 bytes the next may start
    // at 100 at the earliest. A refusal can leave entries partly filled, so the caller must drop
    // them.
    ULLONG end = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t              position = 0;
        std::uint32_t              n = 0;
        std::span<const std::byte> old;
        if (!r.U32LE(position) || !r.U32LE(n) || n < 1 || n > kPageSize || position < end ||
            ULLONG(position) + n > length || !r.Bytes(n, old))
            return FALSE;
        Entry e{position, std::vector<BYTE>(n)};
        std::transform(old.begin(), old.end(), e.bytes.begin(), [](std::byte b) { return BYTE(b); });
        entries.push_back(std::move(e));
        end = ULLONG(position) + n;
    }
    return r.Remaining() == 0;
}

void CQuorJournal::playBack(host::OpenFile& file, const std::vector<Entry>& entries, ULONG length) const
{
    // The order matters: the journal goes only after the old bytes and length are synced, so a
    // power cut in between leaves it whole and the same playback can run again.
    for (const Entry& e : entries)
        writeExactly(file, e.position, e.bytes.data(), e.bytes.size());
    truncate(file, length);
    sync(file);
    removeJournal(m_path, TRUE);
}

void CQuorJournal::settle(host::OpenFile& file)
{
    if (!m_pending)
        return;
    // m_pending is cleared only once the playback has succeeded; if it throws, the old contents
    // stay for the next try.
    playBack(file, m_rollback, m_rollbackLength);
    m_pending = FALSE;
    m_rollback.clear();
}

void CQuorJournal::begin(host::OpenFile& file)
{
    if (m_open)
        return;
    // Pages are loaded from the file as it was before the failed commit.
    settle(file);
    std::int64_t size = 0;
    if (!file.Size(size))
        QuorReraise(QuorFoldError(file.LastError()), "Get file length failed!");
    if (size < 0 || ULLONG(size) > kMaxFileLength)
        QuorReraise(QuorFoldError(EFBIG), "Get file length failed!");
    // m_floor is the length up to which the file's own bytes still count; it falls when the
    // transaction shortens the file and never rises within it.
    m_original = m_floor = m_length = ULONG(size);
    m_open = TRUE;
}

void CQuorJournal::readInPlace(host::OpenFile& file, ULONG position, BYTE* out, ULONG n) const
{
    // With m_floor 1000, reading 200 bytes at 900 takes 100 from the file and fills 100 with
    // zeros.
    const ULONG fromFile = position >= m_floor ? 0 : std::min(n, m_floor - position);
    readExactly(file, position, out, fromFile);
    std::memset(out + fromFile, 0, n - fromFile);
}

CQuorJournal::Page& CQuorJournal::touch(host::OpenFile& file, ULONG index)
{
    auto found = m_pages.find(index);
    if (found != m_pages.end())
        return found->second;
    Page page(kPageSize);
    readInPlace(file, index * kPageSize, page.data(), kPageSize);
    return m_pages.emplace(index, std::move(page)).first->second;
}

void CQuorJournal::read(host::OpenFile& file, ULONG position, void* buffer, ULONG n)
{
    // read does not call begin: without an open transaction m_length is 0 after discard, and a
    // read of one byte or more is refused.
    if (ULLONG(position) + n > m_length)
        QuorReraise(0, "File read failed!");
    auto* out = static_cast<BYTE*>(buffer);
    while (n > 0) {
        const ULONG index = position / kPageSize;
        const ULONG offset = position % kPageSize;
        const ULONG chunk = std::min(n, kPageSize - offset);
        auto        found = m_pages.find(index);
        if (found != m_pages.end())
            std::memcpy(out, found->second.data() + offset, chunk);
        else
            readInPlace(file, position, out, chunk);
        out += chunk;
        position += chunk;
        n -= chunk;
    }
}

void CQuorJournal::write(host::OpenFile& file, ULONG position, const void* buffer, ULONG n)
{
    if (ULLONG(position) + n > kMaxFileLength)
        QuorReraise(QuorFoldError(EFBIG), "File write failed!");
    begin(file);
    const auto* in = static_cast<const BYTE*>(buffer);
    const ULONG end = position + n;
    while (n > 0) {
        const ULONG offset = position % kPageSize;
        const ULONG chunk = std::min(n, kPageSize - offset);
        std::memcpy(touch(file, position / kPageSize).data() + offset, in, chunk);
        in += chunk;
        position += chunk;
        n -= chunk;
    }
    // A write beyond the old end leaves a gap that reads as zeros, since readInPlace takes nothing
    // from the file past m_floor.
    m_length = std::max(m_length, end);
}

void CQuorJournal::setLength(host::OpenFile& file, ULONG length)
{
    begin(file);
    if (length < m_length) {
        // Bytes cut off read as zeros if the file grows again.
        m_pages.erase(m_pages.lower_bound(ULONG((length + ULLONG(kPageSize) - 1) / kPageSize)), m_pages.end());
        // The pages erased above start at length divided by the page size, rounded up. A page that
        // length cuts in two stays, and its tail is zeroed here.
        auto last = m_pages.find(length / kPageSize);
        if (last != m_pages.end())
            std::fill(last->second.begin() + length % kPageSize, last->second.end(), BYTE(0));
        // After a cut to 100 and growth to 500, bytes 100 to 499 must read as zeros, not as what
        // the file still holds there.
        m_floor = std::min(m_floor, length);
    }
    m_length = length;
}

std::vector<CQuorJournal::Entry> CQuorJournal::oldContents(host::OpenFile& file) const
{
    // Every page the transaction rewrites or cuts off, as the file holds it.
    std::vector<ULONG> pages;
    for (const auto& [index, page] : m_pages)
        if (ULLONG(index) * kPageSize < m_original)
            pages.push_back(index);
    // The cut part is saved even where no page was written, because writeInPlace truncates it
    // away. Pages starting at or beyond m_original need no entry: playback cuts the file back to
    // that length.
    if (m_floor < m_original)
        for (ULONG index = m_floor / kPageSize; ULLONG(index) * kPageSize < m_original; ++index)
            pages.push_back(index);
    std::sort(pages.begin(), pages.end());
    // A page can be both written and cut off; parse refuses overlapping entries, so doubles must
    // go.
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    std::vector<Entry> entries;
    entries.reserve(pages.size());
    for (ULONG index : pages) {
        const ULLONG position = ULLONG(index) * kPageSize;
        const ULONG  n = ULONG(std::min<ULLONG>(position + kPageSize, m_original) - position);
        Entry        e{ULONG(position), std::vector<BYTE>(n)};
        readExactly(file, position, e.bytes.data(), n);
        entries.push_back(std::move(e));
    }
    return entries;
}

void CQuorJournal::writeInPlace(host::OpenFile& file)
{
    // Cutting to m_floor first drops the old bytes above it, so that they cannot show in a part
    // grown again later.
    if (m_floor < m_original)
        truncate(file, m_floor);
    std::vector<BYTE> run;
    auto              page = m_pages.begin();
    while (page != m_pages.end()) {
        const ULONG first = page->first;
        ULONG       next = first;
        run.clear();
        // Neighbouring pages share one write: 3, 4, 5 and 9 become two, one for 3 to 5 and one for
        // 9.
        while (page != m_pages.end() && page->first == next && next - first < kRunPages) {
            run.insert(run.end(), page->second.begin(), page->second.end());
            ++next;
            ++page;
        }
        const ULLONG start = ULLONG(first) * kPageSize;
        const ULLONG end = std::min<ULLONG>(ULLONG(next) * kPageSize, m_length);
        if (end > start)
            writeExactly(file, start, run.data(), ULONG(end - start));
    }
    // m_floor is tested too: a file cut and grown back to its old length was shortened above and
    // needs its length set again.
    if (m_length != m_original || m_floor != m_original)
        truncate(file, m_length);
}

void CQuorJournal::complete(host::OpenFile& file)
{
    settle(file);
    if (!m_open) {
        if (m_synced)
            sync(file);
        return;
    }
    std::vector<Entry> old = oldContents(file);

    std::vector<BYTE> bytes(kMagic, kMagic + 4);
    host::AppendLE<ULONG>(bytes, kJournalVersion);
    host::AppendLE<ULONG>(bytes, m_original);
    host::AppendLE<ULONG>(bytes, ULONG(old.size()));
    for (const Entry& e : old) {
        host::AppendLE<ULONG>(bytes, e.position);
        host::AppendLE<ULONG>(bytes, ULONG(e.bytes.size()));
        bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
    }
    host::AppendLE<ULONG>(bytes, crc32(bytes));
    int                             error = 0;
    std::unique_ptr<host::OpenFile> j = host::GetFileSystem().CreateAnew(m_path, error);
    if (!j)
        QuorReraise(QuorFoldError(error), "File create failed!");
    try {
        writeExactly(*j, 0, bytes.data(), bytes.size());
        if (m_synced) {
            sync(*j);
            // The journal's name, too, must outlast a power cut before
            // anything is written in place.
            syncFolder(m_path);
        }
    } catch (const CQuorError&) {
        // Nothing was written in place; a journal left here is either torn
        // or holds what the file still holds.
        j.reset();
        host::GetFileSystem().Remove(m_path);
        throw;
    }

    try {
        writeInPlace(file);
        if (m_synced)
            sync(file);
    } catch (const CQuorError&) {
        // The handle goes first because playBack ends by removing this file, which some platforms
        // refuse while it is open.
        j.reset();
        try {
            playBack(file, old, m_original);
        } catch (const CQuorError&) {
            // The rollback failed too: settle tries it again from memory, and if the program ends
            // first, a journal still on disk lets recover do it.
            m_pending = TRUE;
            m_rollback = std::move(old);
            m_rollbackLength = m_original;
        }
        // Rethrows the error of the commit, not that of the playback, which the inner handler has
        // finished with.
        throw;
    }
    // Done before the journal is cleared away, so an error there reports a commit that stands and
    // leaves no transaction open.
    discard();

    // The commit is in place and stays so whatever fails from here. The
    // journal is emptied for good before it goes: one whose removal a power
    // cut undoes is then ignored, never played back over this commit or a
    // later one.
    if (!j->Truncate(0) || (m_synced && !j->Sync())) {
        // Read before j is reset, which destroys the object that knows the error.
        const int code = j->LastError();
        j.reset();
        host::GetFileSystem().Remove(m_path);
        QuorReraise(QuorFoldError(code), "File flush failed!");
    }
    if (!j->Close())
        QuorReraise(QuorFoldError(j->LastError()), "File close failed!");
    j.reset();
    removeJournal(m_path, m_synced);
}

// A rollback still pending is left alone: it concerns the file, not the transaction given up.
void CQuorJournal::discard()
{
    m_open = FALSE;
    m_pages.clear();
    m_original = m_floor = m_length = 0;
}
