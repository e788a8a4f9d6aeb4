#pragma once

#include <cstdint>
#include <string>

namespace host {

// The operating-system version in the numbering the system's machine class
// expects (platform 2 = the NT family).
struct OsVersion {
    std::uint32_t platformId = 2;
    std::uint32_t major = 5;
    std::uint32_t minor = 1;
};

// Memory sizes in bytes.
struct MemoryInfo {
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalPageFile = 0;  // swap space
    std::uint64_t availPageFile = 0;
};

// What the machine is. Main thread only.
class Machine {
public:
    virtual ~Machine() = default;
    virtual bool GetVersion(OsVersion& version) = 0;
    // 586 for the x86 family, 0 for a processor the system has no code for.
    virtual std::uint32_t GetProcessorType() = 0;
    virtual bool          GetMemory(MemoryInfo& memory) = 0;
};

// The Linux kernel's answers (memory from /proc/meminfo); the version is the
// one the system's code supports, 5.1 of the NT family.
class ProcMachine final : public Machine {
public:
    bool          GetVersion(OsVersion& version) override;
    std::uint32_t GetProcessorType() override;
    bool          GetMemory(MemoryInfo& memory) override;

    // Reads the four sizes from the text of a meminfo file; false when
    // MemTotal is missing.
    static bool ParseMemInfo(const std::string& text, MemoryInfo& memory);
};

// Answers set by a test.
class FixedMachine final : public Machine {
public:
    bool          GetVersion(OsVersion& out) override;
    std::uint32_t GetProcessorType() override { return processorType; }
    bool          GetMemory(MemoryInfo& out) override;

    OsVersion     version;
    bool          versionOk = true;
    std::uint32_t processorType = 586;
    MemoryInfo    memory;
};

}  // namespace host
