/*
 * Keeps three registry hives as trees in memory and, for FileRegistry, each in a text file of its
 * own. The constructor parses the files; after that, reads are answered from the trees alone.
 * Changes go through m_Edit, which calls m_Changed at once or, within a batch, leaves that to the
 * outermost EndBatch. When m_Changed reports failure, the tree goes back to a copy taken before
 * the change. Keys and values are found by lower-case name, while the spelling they were given is
 * stored beside it.
 */
#include "host/Registry.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/ConfigFile.h"
#include "host/Host.h"
#include "host/OwnFolder.h"

// Hive file: text lines, each ending in "\n".
//   line 1               "skyloom registry 1"
//   key "<n1>" "<n2>"... a key by the names of its path (no names: the root);
//                        the value lines after it belong to it
//   value "<name>" sz "<text>"    a string value (type 1)
//   value "<name>" dword <8 hex>  a 4-byte number value (type 4), the number
//   value "<name>" hex <type> <hex bytes>  any other value, bytes in order
// Inside quotes every byte other than 0x20..0x7E, '"' and '\' is written
// "\xHH" (upper-case hex), so every byte value round-trips unchanged.

namespace host {

namespace {

constexpr std::size_t kMaxHiveBytes = 16u << 20;
// Holds for Make and Parse alike, so that a key Make accepts can be read back from its file; it
// also bounds the recursion of SerializeKey. Parse's error message spells out the 64.
constexpr std::size_t kMaxDepth = 64;
constexpr int         kMaxLinks = 40;  // symbolic links followed to a hive file, as the kernel does
// Parse wants this exact line, so a changed header makes existing hive files unreadable. Its error
// message repeats the text.
constexpr const char* kHeader = "skyloom registry 1";

// Gives the form under which keys and values are stored in the maps; a lookup that skips it misses
// names with capitals. The cast keeps bytes from 0x80 up from reaching tolower as negative
// numbers.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Drops empty parts, so "\A\\B\" gives A and B, and an empty path gives none, which means the
// root. The parts are views into the path, which must outlive them.
std::vector<std::string_view> SplitKey(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t                   start = 0;
    while (start <= path.size()) {
        auto end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A value outside 0..2 becomes 0, which keeps array indexes in range.
int Index(Hive hive)
{
    int i = static_cast<int>(hive);
    return (i >= 0 && i < 3) ? i : 0;
}

// Escaping line ends and quotes keeps a text on one line with a clear end: a line feed inside it
// becomes \x0A and a quote \x22.
void Quote(std::string& out, std::string_view text)
{
    static const char* kHex = "0123456789ABCDEF";
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '"';
}

void Hex(std::string& out, std::string_view bytes)
{
    static const char* kHex = "0123456789ABCDEF";
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

// Accepts lower-case digits too, although the writers here produce upper case.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads the fields of one line: quoted texts and bare words.
class LineReader {
public:
    // Keeps a view, so the line's text must outlive the reader. Each call carries on where the
    // last one stopped.
    explicit LineReader(std::string_view line) : m_line(line) {}

    bool AtEnd()
    {
        m_SkipBlanks();
        return m_at >= m_line.size();
    }

    // Ends at a blank only, so a tab or a quote becomes part of the word. False means that nothing
    // but blanks was left.
    bool Word(std::string& word)
    {
        m_SkipBlanks();
        auto start = m_at;
        while (m_at < m_line.size() && m_line[m_at] != ' ')
            ++m_at;
        word = std::string(m_line.substr(start, m_at - start));
        return !word.empty();
    }

    // True only once the closing quote is found. After a false, text may hold the part read so
    // far.
    bool Quoted(std::string& text)
    {
        text.clear();
        m_SkipBlanks();
        if (m_at >= m_line.size() || m_line[m_at] != '"')
            return false;
        ++m_at;
        while (m_at < m_line.size()) {
            char c = m_line[m_at++];
            if (c == '"')
                return true;
            if (c != '\\') {
                text += c;
                continue;
            }
            // Needs an x and two digits after the backslash. For \x41 m_at stands on the x, the
            // digits give 4 and 1, and 4 * 16 + 1 = 65 is 'A'.
            if (m_at + 3 > m_line.size() || m_line[m_at] != 'x')
                return false;
            int hi = HexDigit(m_line[m_at + 1]), lo = HexDigit(m_line[m_at + 2]);
            if (hi < 0 || lo < 0)
                return false;
            text += static_cast<char>(hi * 16 + lo);
            m_at += 3;
        }
        return false;
    }

private:
    void m_SkipBlanks()
    {
        while (m_at < m_line.size() && m_line[m_at] == ' ')
            ++m_at;
    }

    std::string_view m_line;
    std::size_t      m_at = 0;
};

// An empty text is valid and gives no bytes; an odd number of digits is refused. After a failure,
// bytes may hold the pairs already read.
bool ParseHex(std::string_view text, std::string& bytes)
{
    bytes.clear();
    if (text.size() % 2)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// path is one list shared by the whole recursion: each level pushes a subkey's name and pops it
// again, so it holds the names from the root down to this key.
void SerializeKey(std::string& out, const RegistryTree::Key& key, std::vector<std::string>& path)
{
    // A key with subkeys but no values gets no line, since reading a subkey's path makes it again.
    // A key with neither must have one or it would be lost. An empty root writes nothing.
    if (!key.values.empty() || (key.keys.empty() && !path.empty())) {
        out += "key";
        for (const auto& name : path) {
            out += ' ';
            Quote(out, name);
        }
        out += '\n';
        for (const auto& [lower, named] : key.values) {
            const auto& [name, value] = named;
            out += "value ";
            Quote(out, name);
            if (value.type == kRegString) {
                out += " sz ";
                // The number is stored lowest byte first, so it is put together from byte 3 down:
                // 01 00 00 00 becomes 00000001. Number values of another length take the hex form
                // below, which keeps their bytes.
                Quote(out, value.data);
            } else if (value.type == kRegDword && value.data.size() == 4) {
                std::uint32_t n = 0;
                for (int i = 3; i >= 0; --i)
                    n = (n << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
                char text[16];
                std::snprintf(text, sizeof text, " dword %08X", n);
                out += text;
            } else {
                // With no data the line ends in a blank after the type, which Parse accepts as a
                // value of no bytes.
                out += " hex " + std::to_string(value.type) + ' ';
                Hex(out, value.data);
            }
            out += '\n';
        }
    }
    for (const auto& [lower, sub] : key.keys) {
        path.push_back(sub.name);
        SerializeKey(out, sub, path);
        path.pop_back();
    }
}

void Seed(RegistryTree& machine)
{
    auto* key = machine.Make("Software\\Microsoft\\Windows\\CurrentVersion");
    // Set only when absent, so that a value read from the hive file wins. The length 17 counts the
    // 16 visible characters and the closing zero, which a plain C string would lose. This goes
    // straight into the tree, not through m_Edit, so it causes no save by itself.
    if (key && !key->values.count("programfilesdir"))
        key->values["programfilesdir"] = {"ProgramFilesDir", RegValue{kRegString, std::string("C:\\Program Files\0", 17)}};
}

}  // namespace

// An empty path finds the root. The result points into the tree and is of no use once that key is
// deleted.
RegistryTree::Key* RegistryTree::Find(std::string_view path)
{
    Key* key = &m_root;
    for (auto part : SplitKey(path)) {
        auto it = key->keys.find(Lower(part));
        if (it == key->keys.end())
            return nullptr;
        key = &it->second;
    }
    return key;
}

// Casting const away shares the walk above, which adds nothing to the tree.
const RegistryTree::Key* RegistryTree::Find(std::string_view path) const
{
    return const_cast<RegistryTree*>(this)->Find(path);
}

// Makes every missing key on the way. The depth is tested before the first insertion, so a refused
// path leaves the tree as it was.
RegistryTree::Key* RegistryTree::Make(std::string_view path)
{
    auto parts = SplitKey(path);
    if (parts.size() > kMaxDepth)
        return nullptr;
    Key* key = &m_root;
    for (auto part : parts) {
        auto& sub = key->keys[Lower(part)];
        // SplitKey yields no empty names, so an empty one marks a key just made. A key already
        // there keeps its first spelling: "Soft" stays "Soft" after Make("SOFT").
        if (sub.name.empty())
            sub.name = std::string(part);
        key = &sub;
    }
    return key;
}

// Refuses the root and a key that still has subkeys; the key's values go with it.
bool RegistryTree::Delete(std::string_view path)
{
    auto parts = SplitKey(path);
    if (parts.empty())
        return false;
    // Joins all parts but the last: "A\B\C" gives "A\B\", whose closing backslash SplitKey
    // ignores. A path of one name gives an empty text and so the root as parent.
    std::string parentPath;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        parentPath += std::string(parts[i]) + '\\';
    Key* parent = Find(parentPath);
    if (!parent)
        return false;
    auto it = parent->keys.find(Lower(parts.back()));
    if (it == parent->keys.end() || !it->second.keys.empty())
        return false;
    parent->keys.erase(it);
    return true;
}

MemoryRegistry::MemoryRegistry()
{
    Seed(m_hives[Index(Hive::LocalMachine)]);
}

bool MemoryRegistry::KeyExists(Hive hive, std::string_view key) const
{
    return m_hives[Index(hive)].Find(key) != nullptr;
}

// Runs edit on the hive's tree and sees to its saving or undoing. An edit that returns false must
// have left the tree unchanged, because that way out puts nothing back. Restoring replaces the
// whole tree, so key pointers taken before the call must not be used after it.
template <class Edit>
bool MemoryRegistry::m_Edit(Hive hive, Edit edit)
{
    const int i = Index(hive);
    auto&     tree = m_hives[i];
    if (!m_Writable(hive))
        return false;
    if (m_batchDepth > 0) {
        // The batch keeps the hive as it found it, to undo its changes
        // should the hive not be kept at its end.
        if (!m_beforeBatch[i])
            m_beforeBatch[i] = tree;
        // Here true says only that the tree was changed; whether the change is kept is known when
        // EndBatch returns.
        return edit(tree);
    }
    RegistryTree saved = tree;
    if (!edit(tree))
        return false;
    if (!m_Changed(hive)) {
        tree = std::move(saved);
        return false;
    }
    return true;
}

// A key that exists is a success before m_Edit is reached, so nothing is copied or saved, nor is
// the hive asked whether it can be written.
bool MemoryRegistry::CreateKey(Hive hive, std::string_view key)
{
    if (m_hives[Index(hive)].Find(key))
        return true;
    return m_Edit(hive, [key](RegistryTree& tree) { return tree.Make(key) != nullptr; });
}

bool MemoryRegistry::DeleteKey(Hive hive, std::string_view key)
{
    return m_Edit(hive, [key](RegistryTree& tree) { return tree.Delete(key); });
}

// The index counts along the map, walking from its start on each call. Adding or deleting a subkey
// between calls can shift the later ones, so a loop that deletes must not simply count up.
bool MemoryRegistry::EnumSubKey(Hive hive, std::string_view key, std::uint32_t index, std::string& name) const
{
    name.clear();
    const auto* k = m_hives[Index(hive)].Find(key);
    if (!k || index >= k->keys.size())
        return false;
    auto it = k->keys.begin();
    std::advance(it, index);
    name = it->second.name;
    return true;
}

// Leaves value untouched when the key or the name is missing.
bool MemoryRegistry::QueryValue(Hive hive, std::string_view key, std::string_view name, RegValue& value) const
{
    const auto* k = m_hives[Index(hive)].Find(key);
    if (!k)
        return false;
    auto it = k->values.find(Lower(name));
    if (it == k->values.end())
        return false;
    value = it->second.second;
    return true;
}

// Does not make the key: a missing one gives false, so CreateKey has to come first.
bool MemoryRegistry::SetValue(Hive hive, std::string_view key, std::string_view name, const RegValue& value)
{
    const auto* k = m_hives[Index(hive)].Find(key);
    if (!k)
        return false;
    // A value that holds this already, under this name, is not changed.
    if (auto it = k->values.find(Lower(name));
        it != k->values.end() && it->second.first == name && it->second.second == value)
        return m_Writable(hive);
    // Find cannot fail inside the edit, as the key was found in this same tree above. The spelling
    // is replaced with the value, so setting "SIZE" over "Size" counts as a change even with equal
    // data.
    return m_Edit(hive, [&](RegistryTree& tree) {
        tree.Find(key)->values[Lower(name)] = {std::string(name), value};
        return true;
    });
}

// The test for the key lets the edit use Find's result directly. A name that is not there erases
// nothing, so the edit returns false and no save follows.
bool MemoryRegistry::DeleteValue(Hive hive, std::string_view key, std::string_view name)
{
    if (!m_hives[Index(hive)].Find(key))
        return false;
    return m_Edit(hive, [&](RegistryTree& tree) { return tree.Find(key)->values.erase(Lower(name)) > 0; });
}

// Batches nest: with two begun, the first EndBatch only lowers the depth to 1 and the second does
// the saving. Each call therefore needs its own EndBatch.
void MemoryRegistry::BeginBatch()
{
    ++m_batchDepth;
}

// Returns true for an inner end, or one without a batch, though nothing has been saved then. At
// the outermost end each hive is settled on its own: one that cannot be kept goes back to its copy
// while the others keep their changes, and the result is false.
bool MemoryRegistry::EndBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    bool kept = true;
    for (Hive hive : {Hive::CurrentUser, Hive::LocalMachine, Hive::ClassesRoot}) {
        const int                   i = Index(hive);
        std::optional<RegistryTree> before = std::move(m_beforeBatch[i]);
        // A moved-from optional still counts as filled, so without the reset the next batch would
        // take no copy of this hive.
        m_beforeBatch[i].reset();
        // A hive whose changes cancel out, or that was not changed, is
        // not written again.
        if (!before || *before == m_hives[i])
            continue;
        if (!m_Changed(hive)) {
            m_hives[i] = std::move(*before);
            kept = false;
        }
    }
    return kept;
}

FileRegistry::FileRegistry(std::filesystem::path folder, Report report)
    : m_folder(std::move(folder)), m_report(std::move(report))
{
    for (Hive hive : {Hive::CurrentUser, Hive::LocalMachine, Hive::ClassesRoot}) {
        const int i = Index(hive);
        // Removes what the base constructor seeded, so that the tree starts from the file alone.
        // Seed runs again after the loop, when the file's own value is already in place.
        m_hives[i] = RegistryTree{};
        std::string text, error;
        switch (ReadConfigFile(HivePath(hive), kMaxHiveBytes, text, error)) {
        // No file yet is no error; the hive just starts empty.
        case ConfigRead::Missing:
            break;
        case ConfigRead::Failed:
            m_errors[i] = "registry file " + error;
            break;
        // After a parse error the tree is empty, not half filled, and the error is stored for this
        // hive.
        case ConfigRead::Read:
            if (!Parse(text, m_hives[i], error))
                m_errors[i] = "registry file " + HivePath(hive).string() + ": " + error;
            break;
        }
    }
    Seed(m_hives[Index(Hive::LocalMachine)]);
    // m_Tell passes on one message, so the first stored error is the one told.
    for (const std::string& error : m_errors) {
        if (!error.empty()) {
            m_Tell(error);
            break;
        }
    }
}

// Reports once in the object's life. The mark is set even without a report function, and after a
// load error a later failure to save is no longer told.
void FileRegistry::m_Tell(const std::string& text)
{
    if (m_bTold)
        return;
    m_bTold = true;
    if (m_report)
        m_report(text);
}

std::filesystem::path FileRegistry::HivePath(Hive hive) const
{
    static const char* kNames[3] = {"current-user.reg", "local-machine.reg", "classes-root.reg"};
    return m_folder / kNames[Index(hive)];
}

// Writes what Parse reads; the two must change together. The path starts empty, which SerializeKey
// takes as the mark of the root.
std::string FileRegistry::Serialize(const RegistryTree& tree)
{
    std::string              out = std::string(kHeader) + '\n';
    std::vector<std::string> path;
    SerializeKey(out, tree.Root(), path);
    return out;
}

// Gives either the whole tree or, on the first error, an empty one with the line number and the
// broken rule. Values belong to the key line before them, which current points to.
bool FileRegistry::Parse(std::string_view text, RegistryTree& tree, std::string& error)
{
    tree = RegistryTree{};
    RegistryTree::Key* current = nullptr;
    std::size_t        at = 0, lineNo = 0;
    auto               fail = [&](const char* rule) {
        error = "line " + std::to_string(lineNo) + ": " + rule;
        tree = RegistryTree{};
        return false;
    };
    while (at < text.size()) {
        auto end = text.find('\n', at);
        // Serialize ends every line, so a missing line end suggests a file cut short. The line was
        // not yet counted, hence the increment before fail.
        if (end == std::string_view::npos)
            return ++lineNo, fail("the last line has no line end");
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader)
                return fail("the header must be \"skyloom registry 1\"");
            continue;
        }
        LineReader  r(line);
        std::string word;
        if (!r.Word(word))
            return fail("empty line");
        if (word == "key") {
            std::string path, name;
            std::size_t depth = 0;
            while (!r.AtEnd()) {
                // A backslash must be refused because the names are joined with backslashes below,
                // and Make would split such a name into two keys.
                if (!r.Quoted(name) || name.empty() || name.find('\\') != std::string::npos)
                    return fail("a key name must be a non-empty quoted text without a backslash");
                if (++depth > kMaxDepth)
                    return fail("keys nest deeper than 64 levels");
                path += name + '\\';
            }
            // Not null, as the depth was checked name by name. A key line without names passes an
            // empty path and selects the root.
            current = tree.Make(path);
        } else if (word == "value") {
            std::string name, type, data;
            if (!current)
                return fail("a value comes before any key");
            if (!r.Quoted(name) || !r.Word(type))
                return fail("a value needs a quoted name and a type");
            RegValue value;
            if (type == "sz") {
                value.type = kRegString;
                if (!r.Quoted(value.data))
                    return fail("a string value needs a quoted text");
            } else if (type == "dword") {
                std::string digits;
                std::string bytes;
                if (!r.Word(digits) || digits.size() != 8 || !ParseHex(digits, bytes))
                    return fail("a number value needs eight hex digits");
                value.type = kRegDword;
                // The digits run from the highest byte down and the data from the lowest up:
                // 00000001 is read as 00 00 00 01 and stored as 01 00 00 00, undoing the order
                // used in SerializeKey.
                value.data = {bytes[3], bytes[2], bytes[1], bytes[0]};
            } else if (type == "hex") {
                std::string number, digits;
                // Ten digits at most and nothing else, so stoull cannot throw. That still admits
                // 9999999999, which the 32-bit test below refuses.
                if (!r.Word(number) || number.size() > 10 || number.find_first_not_of("0123456789") != std::string::npos)
                    return fail("a hex value needs a type number");
                unsigned long long n = std::stoull(number);
                if (n > 0xFFFFFFFFull)
                    return fail("a value type exceeds 32 bits");
                value.type = static_cast<std::uint32_t>(n);
                if (r.Word(digits) && !ParseHex(digits, value.data))
                    return fail("hex bytes must be pairs of hex digits");
            } else {
                return fail("unknown value type");
            }
            if (!r.AtEnd())
                return fail("unexpected text after the value");
            // A name repeated within a key, in whatever case, replaces the earlier value.
            current->values[Lower(name)] = {name, std::move(value)};
        } else {
            return fail("a line must begin with \"key\" or \"value\"");
        }
    }
    // Only an empty text gets here without a line counted.
    if (lineNo == 0)
        return fail("the header is missing");
    return true;
}

// Called with the new tree already in place. A false makes m_Edit or EndBatch put the former tree
// back.
bool FileRegistry::m_Changed(Hive hive)
{
    std::string reason;
    if (m_Save(hive, reason))
        return true;
    m_Tell("registry file " + HivePath(hive).string() + " cannot be written (" + reason +
           "): preference changes are not saved");
    return false;
}

// Finds the real file behind any links, writes the hive to a temporary file, syncs it, renames it
// over the hive and syncs the folder. The hive file is not touched before the rename, so a failure
// up to there leaves its old text.
bool FileRegistry::m_Save(Hive hive, std::string& reason)
{
    // A hive file that is a symbolic link is saved where the link leads, so
    // that the rename below replaces the file and keeps the link.
    auto            path = HivePath(hive);
    std::error_code ec;
    // is_symlink is also false for a missing file, so a first save ends the loop at once. Forty
    // links are followed; a forty-first gives ELOOP, which also ends a circle of links.
    for (int links = 0; std::filesystem::is_symlink(path, ec); ++links) {
        if (links == kMaxLinks) {
            reason = std::strerror(ELOOP);
            return false;
        }
        auto target = std::filesystem::read_symlink(path, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
        // A relative target counts from the link's own folder and not from the working directory:
        // "../x/a.reg" in folder d becomes "d/../x/a.reg".
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Makes and checks the registry folder itself; a folder that a link leads to elsewhere is not
    // made here.
    if (!MakeOwnFolder(m_folder, "the registry folder", FolderAccess::ReadByOthers, reason))
        return false;
    const std::string text = Serialize(m_hives[Index(hive)]);
    // Every title of the user writes these files: each write goes through
    // a temporary file of its own, made exclusively beside the hive.
    auto prefix = path;
    // Built on the resolved path, so the temporary file lies in the same folder as its goal; a
    // rename does not work across file systems.
    prefix += ".new-";
    std::filesystem::path temporary;
    auto&                 files = GetFileSystem();
    int                   code = 0;
    auto                  file = files.CreateUnique(prefix, temporary, code);
    if (!file) {
        reason = std::strerror(code);
        return false;
    }
    std::size_t put = 0;
    // The chain stops at the first failure. Sync comes before the rename so that the new name does
    // not reach the disk ahead of the contents.
    const bool  ok = file->WriteAt(0, text.data(), text.size(), put) && put == text.size() && file->Sync() &&
                    file->Close();
    // Read while the file object still exists; the next line destroys it.
    const int written = file->LastError();
    file.reset();
    // Cleared so that a rename that fails without setting errno is not explained by an older
    // error.
    errno = 0;
    if (!ok || !files.Rename(temporary, path)) {
        // Copied at once, because building the message or removing the temporary file may change
        // errno.
        const int renamed = errno;
        reason = !ok ? (written != 0 ? std::strerror(written) : "short write")
                     : (renamed != 0 ? std::strerror(renamed) : "cannot be renamed");
        files.Remove(temporary);
        return false;
    }
    // The new name must outlast a power cut before the change counts as saved.
    if (!files.SyncFolder(FileSystem::FolderOf(path))) {
        reason = errno != 0 ? std::strerror(errno) : "its folder cannot be synced";
        return false;
    }
    return true;
}

}  // namespace host
