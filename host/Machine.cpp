/*
 * Reports the system version, processor type and memory sizes, either from the running machine or
 * from fields a test has set. The real version and processor type are fixed when the program is
 * built. Only the memory sizes are read at run time, with the parsing kept apart from the file so
 * that it works on any text.
 */
#include "host/Machine.h"

#include <fstream>
#include <sstream>

namespace host {

bool ProcMachine::GetVersion(OsVersion& version)
{
    version = OsVersion{};
    return true;
}

std::uint32_t ProcMachine::GetProcessorType()
{
#if defined(__x86_64__) || defined(__i386__)
    return 586;
#else
    return 0;
#endif
}

bool ProcMachine::GetMemory(MemoryInfo& memory)
{
    // A file that cannot be opened leaves the text empty, which ParseMemInfo answers with false.
    std::ifstream     file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    return ParseMemInfo(text.str(), memory);
}

bool ProcMachine::ParseMemInfo(const std::string& text, MemoryInfo& memory)
{
    memory = MemoryInfo{};
    std::istringstream lines(text);
    std::string        line;
    bool               total = false, available = false;
    std::uint64_t      freeMem = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string        name;
        unsigned long long kb = 0;
        // Takes a name and a number and leaves the unit unread: "MemTotal: 16384 kB" gives 16384,
        // then 16777216 bytes. Lines of another form are passed over.
        if (!(fields >> name >> kb))
            continue;
        // Sizes are in KiB; no machine holds 2^54 KiB, so the product fits.
        const std::uint64_t bytes = kb > (~0ull >> 10) ? ~0ull : kb << 10;
        if (name == "MemTotal:") {
            memory.totalPhys = bytes;
            total = true;
        } else if (name == "MemAvailable:") {
            memory.availPhys = bytes;
            available = true;
        } else if (name == "MemFree:") {
            freeMem = bytes;
        } else if (name == "SwapTotal:") {
            memory.totalPageFile = bytes;
        } else if (name == "SwapFree:") {
            memory.availPageFile = bytes;
        }
    }
    // Decided after the loop, so the order of the lines does not matter.
    if (!available)
        memory.availPhys = freeMem;
    return total;
}

bool FixedMachine::GetVersion(OsVersion& out)
{
    out = version;
    return versionOk;
}

bool FixedMachine::GetMemory(MemoryInfo& out)
{
    out = memory;
    return true;
}

}  // namespace host
