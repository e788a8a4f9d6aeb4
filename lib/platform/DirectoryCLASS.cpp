/*
 * Reads a folder hierarchy from the host's drives into linked nodes, then lists, copies or deletes
 * by walking those nodes. BuildTree creates the nodes, and m_Following supplies the depth-first
 * order used by GetNext, the recursive CopyTree and RemoveTree. An existing tree is reused, so
 * folders added on disk later are seen only after another BuildTree, which also ends a running
 * GetNext walk. The subfolder search keeps separate state and lists the host's current folder, not
 * the root path of the object.
 */
#include "lib/platform/DirectoryCLASS.h"

#include <algorithm>
#include <filesystem>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/qfDiskFiles.h"

namespace {

std::string Joined(const std::string& folder, const std::string& name)
{
    // A volume root already ends in a separator: "C:\" and "A" give "C:\A", while "C:\GAME" and
    // "A" give "C:\GAME\A".
    return (!folder.empty() && folder.back() == '\\') ? folder + name : folder + '\\' + name;
}

// The subfolders of a folder by name, "."-names left out.
std::vector<std::string> Subfolders(const std::string& folder)
{
    std::vector<std::string>     names;
    std::vector<host::FindEntry> entries;
    if (host::GetDrives().Find(Joined(folder, "*.*"), entries)) {
        for (const auto& e : entries) {
            if ((e.attributes & host::kAttrDirectory) && !e.name.empty() && e.name[0] != '.')
                names.push_back(e.name);
        }
    }
    return names;
}

bool HasEntries(const std::string& folder, bool filesOnly)
{
    std::vector<host::FindEntry> entries;
    if (!host::GetDrives().Find(Joined(folder, "*.*"), entries))
        return false;
    return std::any_of(entries.begin(), entries.end(), [filesOnly](const host::FindEntry& e) {
        // Only the two self references are ignored, so a folder such as ".cfg" counts here
        // although Subfolders leaves it out.
        return e.name != "." && e.name != ".." && !(filesOnly && (e.attributes & host::kAttrDirectory));
    });
}

}  // namespace

DirectoryCLASS::DirectoryCLASS() : m_scRootPath(host::GetDrives().GetCurrentDir().c_str()) {}

DirectoryCLASS::DirectoryCLASS(const CHAR* pszPath) : m_scRootPath(pszPath) {}

DirectoryCLASS::~DirectoryCLASS() = default;

DirectoryCLASS::Node* DirectoryCLASS::m_NewNode(const std::string& path, Node* pParent)
{
    // Each node is allocated on its own, so the raw links between nodes stay valid while the
    // vector grows. They end when m_nodes is cleared.
    m_nodes.push_back(std::make_unique<Node>());
    Node* pNode = m_nodes.back().get();
    pNode->scPath = path.c_str();
    pNode->pParent = pParent;
    return pNode;
}

void DirectoryCLASS::m_ListChildren(Node* pNode, Boolean fRecursive)
{
    const std::string folder = qfToStd(pNode->scPath);
    // Null until the first child is made. That child is hung on the parent, and each later one on
    // the sibling before it.
    Node*             pLast = nullptr;
    for (const auto& name : Subfolders(folder)) {
        Node* pChild = m_NewNode(Joined(folder, name), pNode);
        (pLast ? pLast->pNextSibling : pNode->pFirstChild) = pChild;
        pLast = pChild;
        if (fRecursive)
            m_ListChildren(pChild, fRecursive);
    }
}

Boolean DirectoryCLASS::BuildTree(Boolean fRecursive)
{
    // The node pointers must be reset together with the nodes they point into. The old tree is
    // therefore gone even if the new build fails.
    m_nodes.clear();
    m_pRoot = m_pCurr = nullptr;
    auto&             drives = host::GetDrives();
    const std::string previous = drives.GetCurrentDir();
    // Entering the folder proves that it exists and lets the host report its path, which becomes
    // the root node's path in place of the text the caller gave.
    if (!drives.SetCurrentDir(qfToStd(m_scRootPath)))
        return FALSE;
    m_pRoot = m_NewNode(drives.GetCurrentDir(), nullptr);
    m_ListChildren(m_pRoot, fRecursive);
    // Failing to return is reported, but the tree is complete by then and the result stays TRUE.
    if (!drives.SetCurrentDir(previous))
        AssertFailed("SetCurrentDirectory(previous)", __FILE__, __LINE__);
    return TRUE;
}

DirectoryCLASS::Node* DirectoryCLASS::m_Following(Node* pNode) const
{
    if (pNode->pFirstChild)
        return pNode->pFirstChild;
    // Without a child, climbs until some ancestor has a next sibling. With A holding A1, followed
    // by B, the order is A, A1, B; from B the climb reaches the root and ends with null.
    for (; pNode && pNode != m_pRoot; pNode = pNode->pParent) {
        if (pNode->pNextSibling)
            return pNode->pNextSibling;
    }
    return nullptr;
}

Boolean DirectoryCLASS::GetFirst(StrCLASS& scPath)
{
    if (!m_pRoot && !BuildTree(TRUE))
        return FALSE;
    // The walk starts below the root, so the root itself is not handed out.
    m_pCurr = m_pRoot->pFirstChild;
    if (!m_pCurr)
        return FALSE;
    scPath = m_pCurr->scPath;
    return TRUE;
}

Boolean DirectoryCLASS::GetNext(StrCLASS& scPath)
{
    // Null before GetFirst and after the last folder, so further calls keep returning FALSE and
    // leave scPath alone.
    if (!m_pCurr)
        return FALSE;
    m_pCurr = m_Following(m_pCurr);
    if (!m_pCurr)
        return FALSE;
    scPath = m_pCurr->scPath;
    return TRUE;
}

Boolean DirectoryCLASS::GetFirstSubdir(StrCLASS& scName)
{
    // The names are collected at once, so folders made or removed during the search do not affect
    // it. m_hSearch merely marks the search as running.
    m_subdirs = Subfolders(host::GetDrives().GetCurrentDir());
    m_nextSubdir = 0;
    m_hSearch = 1;
    return GetNextSubdir(scName);
}

Boolean DirectoryCLASS::GetNextSubdir(StrCLASS& scName)
{
    if (m_hSearch == kNoHandle || m_nextSubdir >= m_subdirs.size()) {
        m_hSearch = kNoHandle;
        m_subdirs.clear();
        return FALSE;
    }
    scName = m_subdirs[m_nextSubdir++].c_str();
    return TRUE;
}

Boolean DirectoryCLASS::CopyTree(const StrCLASS& scTarget, Boolean fRecursive, Boolean fCopyFiles)
{
    std::string target = qfToStd(scTarget);
    // Any number of trailing separators is reduced to exactly one, as the relative paths below are
    // appended directly.
    while (!target.empty() && target.back() == '\\')
        target.pop_back();
    target += '\\';

    std::vector<std::pair<std::string, std::string>> work;  // source folder, destination folder
    if (fRecursive) {
        if (!m_pRoot && !BuildTree(TRUE))
            return FALSE;
        const std::string root = qfToStd(m_pRoot->scPath);
        // Length of the prefix to cut off, separator included: 3 for "C:\" and 8 for "C:\GAME", so
        // "C:\GAME\A\B" leaves "A\B".
        const std::size_t skip = root.size() + (root.back() == '\\' ? 0 : 1);
        // Depth-first order puts a parent before its children, so each destination folder is
        // created before those inside it. Files directly in the root are not copied.
        for (Node* p = m_pRoot->pFirstChild; p; p = m_Following(p)) {
            const std::string path = qfToStd(p->scPath);
            work.emplace_back(path, target + path.substr(skip));
        }
    } else {
        // The immediate subfolders, each under the target by its name.
        if (!m_pRoot && !BuildTree(FALSE))
            return FALSE;
        // Follows siblings only, so a tree built earlier with every level still yields just the
        // first.
        for (Node* p = m_pRoot->pFirstChild; p; p = p->pNextSibling) {
            const std::string path = qfToStd(p->scPath);
            work.emplace_back(path, target + path.substr(path.find_last_of('\\') + 1));
        }
    }
    if (work.empty())
        return FALSE;
    // A folder that cannot be created is reported and the loop goes on, while a failed copy ends
    // it and leaves what was already copied.
    for (const auto& [source, destination] : work) {
        if (!FileCLASS::CreateDirectoryA(StrCLASS(destination.c_str())))
            AssertFailed("FileCLASS::CreateDirectoryA(scDestination)", __FILE__, __LINE__);
        // A folder without files has nothing to copy, which is no failure.
        if (fCopyFiles && HasEntries(source, true) &&
            !qfCopyDiskFiles(StrCLASS(Joined(source, "*.*").c_str()), StrCLASS(destination.c_str()), FALSE, TRUE,
                             FALSE))
            return FALSE;
    }
    return TRUE;
}

Boolean DirectoryCLASS::RemoveTree()
{
    auto&                 drives = host::GetDrives();
    const std::string     root = qfToStd(m_scRootPath);
    std::string           full;
    std::filesystem::path hostPath;
    // A bare drive ("c:") counts as its root here, whatever its current folder.
    const bool bareDrive = root.size() == 2 && root[1] == ':';
    // The full path of a volume root, "C:\", has three characters and is refused; "C:\A" has four
    // and passes. Resolve is called only to learn whether the path lies on a known drive.
    if (root.empty() || bareDrive || !drives.FullPath(root, full) || full.size() <= 3 ||
        !drives.Resolve(full, hostPath))
        return FALSE;
    if (!m_pRoot && !BuildTree(TRUE))
        return FALSE;
    // Deepest first: the reverse of the depth-first order, the root last.
    std::vector<Node*> order;
    // Unlike the other walks this one includes the root. Root, A, A1, B is collected, and then
    // removed as B, A1, A, root.
    for (Node* p = m_pRoot; p; p = m_Following(p))
        order.push_back(p);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::string folder = qfToStd((*it)->scPath);
        // The listed subfolders are gone by now, so an already empty folder skips the file
        // deletion. A failure stops at once, with the deeper folders already removed.
        if (HasEntries(folder, false) &&
            !qfDeleteDiskFiles(StrCLASS(Joined(folder, "*.*").c_str()), TRUE, TRUE, FALSE))
            return FALSE;
        if (!drives.RemoveDirectory(folder))
            return FALSE;
    }
    // The nodes describe folders that no longer exist.
    m_nodes.clear();
    m_pRoot = m_pCurr = nullptr;
    return TRUE;
}

Boolean DirectoryCLASS::Test()
{
    DirectoryCLASS none("");
    DirectoryCLASS root("C:\\");
    StrCLASS       scName;
    const Boolean  fOk = !none.RemoveTree() && !root.RemoveTree() && !none.GetNext(scName);
    if (!fOk)
        AssertFailed("DirectoryCLASS refusals", __FILE__, __LINE__);
    return fOk;
}
