#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

enum class Hive : std::uint32_t {
    CurrentUser,
    LocalMachine,
    ClassesRoot,
};

// Value types, numbered as the system's preference code expects them.
inline constexpr std::uint32_t kRegString = 1;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

struct RegValue {
    std::uint32_t type = kRegBinary;
    std::string   data;  // the stored bytes, any values

    bool operator==(const RegValue&) const = default;
};

// A store of keys and typed values. Keys are named by backslash-separated
// paths below a hive ("Software\Company\App"); names compare without regard
// to case and keep the case they were made with. Main thread only.
class Registry {
public:
    virtual ~Registry() = default;

    virtual bool KeyExists(Hive hive, std::string_view key) const = 0;
    // Makes the key and the keys above it; false when it cannot be kept.
    virtual bool CreateKey(Hive hive, std::string_view key) = 0;
    // Deletes a key that has no sub-keys; false otherwise.
    virtual bool DeleteKey(Hive hive, std::string_view key) = 0;
    // The name of sub-key number index, in name order; false past the last.
    virtual bool EnumSubKey(Hive hive, std::string_view key, std::uint32_t index, std::string& name) const = 0;

    virtual bool QueryValue(Hive hive, std::string_view key, std::string_view name, RegValue& value) const = 0;
    // Sets a value of an existing key; false when the key is missing or the
    // value cannot be kept.
    virtual bool SetValue(Hive hive, std::string_view key, std::string_view name, const RegValue& value) = 0;
    virtual bool DeleteValue(Hive hive, std::string_view key, std::string_view name) = 0;

    // While a batch is open, changes are kept in memory and answer every
    // query; when the outermost batch ends, each hive they changed is kept
    // once, all of its changes or none. Batches nest. EndBatch is false
    // when a changed hive could not be kept: its changes of the batch are
    // then undone.
    virtual void BeginBatch() = 0;
    virtual bool EndBatch() = 0;
};

// A batch of registry changes for the life of a scope: the changed hives
// are kept when End is called or the scope ends.
class RegistryBatch {
public:
    explicit RegistryBatch(Registry& registry) : m_registry(&registry) { registry.BeginBatch(); }
    ~RegistryBatch() { (void)End(); }
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Ends the batch; false when a changed hive could not be kept. Later
    // calls do nothing and answer true.
    bool End()
    {
        Registry* registry = m_registry;
        m_registry = nullptr;
        return registry == nullptr || registry->EndBatch();
    }

private:
    Registry* m_registry;
};

// The key tree of one hive, in memory.
class RegistryTree {
public:
    struct Key {
        std::string                                             name;
        std::map<std::string, Key>                              keys;    // by lower-case name
        std::map<std::string, std::pair<std::string, RegValue>> values;  // by lower-case name: real name, value

        bool operator==(const Key&) const = default;
    };

    Key*       Find(std::string_view path);
    const Key* Find(std::string_view path) const;
    Key*       Make(std::string_view path);
    bool       Delete(std::string_view path);
    Key&       Root() { return m_root; }
    const Key& Root() const { return m_root; }

    bool operator==(const RegistryTree&) const = default;

private:
    Key m_root;
};

// Keys in memory only, for tests; the local machine's Program Files value is
// seeded as on a fresh machine.
class MemoryRegistry : public Registry {
public:
    MemoryRegistry();

    bool KeyExists(Hive hive, std::string_view key) const override;
    bool CreateKey(Hive hive, std::string_view key) override;
    bool DeleteKey(Hive hive, std::string_view key) override;
    bool EnumSubKey(Hive hive, std::string_view key, std::uint32_t index, std::string& name) const override;
    bool QueryValue(Hive hive, std::string_view key, std::string_view name, RegValue& value) const override;
    bool SetValue(Hive hive, std::string_view key, std::string_view name, const RegValue& value) override;
    bool DeleteValue(Hive hive, std::string_view key, std::string_view name) override;
    void BeginBatch() override;
    bool EndBatch() override;

protected:
    // Called after a change of a hive, or once at the end of a batch for a
    // hive the batch changed; false undoes nothing but is reported as the
    // change's failure.
    virtual bool m_Changed(Hive) { return true; }
    virtual bool m_Writable(Hive) const { return true; }

    RegistryTree m_hives[3];

private:
    // Makes a change of a hive: edit changes the tree and answers whether
    // it did. Outside a batch the change is kept at once, and undone when
    // it cannot be.
    template <class Edit>
    bool m_Edit(Hive hive, Edit edit);

    int                         m_batchDepth = 0;
    std::optional<RegistryTree> m_beforeBatch[3];  // a hive as the open batch found it, once changed
};

// Keys kept in one text file per hive in a folder (written whole to a
// temporary file and renamed over the old one after every change, or once
// for a batch of changes, through the file service, and the folder synced;
// a value set to what it holds changes nothing; a hive file that is a symbolic
// link stays one). A change whose folder cannot be synced fails, though its
// file may hold it, as a power cut may then lose it. A hive
// file that is there but cannot be read or parsed (no permission, a folder
// or a pipe in its place, a fault in its text) is left untouched: the hive
// then reads as empty and refuses changes, and LoadError tells why. The
// first such problem, or else the first change that cannot be saved, is
// told once through the report given (the registry's callers keep their
// values in memory, so play goes on); later ones are refused silently.
class FileRegistry final : public MemoryRegistry {
public:
    using Report = std::function<void(const std::string& text)>;

    explicit FileRegistry(std::filesystem::path folder, Report report = {});

    const std::string&    LoadError(Hive hive) const { return m_errors[static_cast<int>(hive)]; }
    std::filesystem::path HivePath(Hive hive) const;

    // The text form of a hive, and back (false with the reason on a fault).
    static std::string Serialize(const RegistryTree& tree);
    static bool        Parse(std::string_view text, RegistryTree& tree, std::string& error);

private:
    bool m_Changed(Hive hive) override;
    bool m_Writable(Hive hive) const override { return m_errors[static_cast<int>(hive)].empty(); }

    // False, with why, when the hive's file cannot be replaced by its tree.
    bool m_Save(Hive hive, std::string& reason);
    void m_Tell(const std::string& text);

    std::filesystem::path m_folder;
    std::string           m_errors[3];
    Report                m_report;
    bool                  m_bTold = false;  // a problem was reported
};

}  // namespace host
