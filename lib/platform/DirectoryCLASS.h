#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"

// A folder and the tree of folders below it: walked depth first, copied
// elsewhere, or removed. Building the tree makes each folder current for a
// moment and puts the current folder back afterwards. Owns its tree; one
// thread at a time.
class DirectoryCLASS : public RootCLASS {
public:
    // The current folder.
    DirectoryCLASS();
    explicit DirectoryCLASS(const CHAR* pszPath);
    DirectoryCLASS(const DirectoryCLASS&) = delete;
    DirectoryCLASS& operator=(const DirectoryCLASS&) = delete;
    ~DirectoryCLASS();

    Boolean Test() override;

    // Lists the subfolders (every level when recursive); FALSE when the root
    // is no folder, leaving no tree.
    Boolean BuildTree(Boolean fRecursive);
    // The folders of the tree, depth first (the tree is built first if needed).
    Boolean GetFirst(StrCLASS& scPath);
    Boolean GetNext(StrCLASS& scPath);
    // The immediate subfolders of the current folder, by name ("."-names left out).
    Boolean GetFirstSubdir(StrCLASS& scName);
    Boolean GetNextSubdir(StrCLASS& scName);

    // Makes every folder of the tree below the target folder, and with
    // fCopyFiles copies each one's files; FALSE when the root has no
    // subfolder or a copy fails.
    Boolean CopyTree(const StrCLASS& scTarget, Boolean fRecursive, Boolean fCopyFiles);
    // Deletes every file and folder below the root and the root itself.
    // Refuses (FALSE, nothing touched) an empty path, a volume root and a
    // path on no drive.
    Boolean RemoveTree();

private:
    struct Node {
        StrNullCLASS scPath;
        Node*        pParent = nullptr;
        Node*        pFirstChild = nullptr;
        Node*        pNextSibling = nullptr;
    };

    Node* m_NewNode(const std::string& path, Node* pParent);
    void  m_ListChildren(Node* pNode, Boolean fRecursive);
    Node* m_Following(Node* pNode) const;

    HandleValue                        m_hSearch = ~HandleValue{0};
    StrNullCLASS                       m_scRootPath;
    Node*                              m_pRoot = nullptr;
    Node*                              m_pCurr = nullptr;
    std::vector<std::unique_ptr<Node>> m_nodes;    // every node of the tree
    std::vector<std::string>           m_subdirs;  // the running subfolder search
    std::size_t                        m_nextSubdir = 0;
};
