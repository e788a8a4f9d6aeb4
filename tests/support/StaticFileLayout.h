#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class SLGameDataCLASS;

namespace testsupport {

// Where parts of a title's static game file lie, found through the file's
// own structure with the game data's reader, so that a test that changes
// one byte keeps hitting the same part when the title's content moves it.
// Opens the file for reading; every offset counts from the file's start
// and is -1 (with the reason added as a test failure) when the part is not
// there. Each offset is checked against the file's bytes.
class StaticFileLayout {
public:
    // An ID index entry: its object's record position, then its ID, each
    // stored big-endian.
    struct IdEntry {
        long position = -1;
        long id = -1;
    };

    explicit StaticFileLayout(const std::filesystem::path& file);
    ~StaticFileLayout();
    StaticFileLayout(const StaticFileLayout&) = delete;
    StaticFileLayout& operator=(const StaticFileLayout&) = delete;

    // The entries of the class's own ID index, leaf by leaf in ID order.
    std::vector<std::vector<IdEntry>> IdIndexLeaves(LONG classID) const;
    // The entry of one object in its class's ID index.
    IdEntry IdIndexEntry(LONG classID, QuorID id) const;
    // The stored entry count (a long) of the title's list of nodes.
    long TitleNodeCount(QuorID idTitle) const;
    // The stored entry count (a long) of the trigger list an object names
    // (a view, a link), in the list's record.
    long TriggerListCount(LONG ownerClass, QuorID idOwner) const;
    // The root node of that list's tree; its first byte holds the node's
    // flags, the leaf bit among them.
    long TriggerListRoot(LONG ownerClass, QuorID idOwner) const;

private:
    std::filesystem::path            m_file;
    std::vector<unsigned char>       m_bytes;
    std::unique_ptr<SLGameDataCLASS> m_data;
};

}  // namespace testsupport
