#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorDatabase;

// What the tree code needs to know about the tree being worked on, besides
// gQuorLeafClass: the class of the objects an index holds, the key tag of the
// index, and the database from which objects named by an index but stored
// elsewhere are loaded. Set for the duration of an operation through
// CQuorGlobalScope, so that every way out restores them. Single-threaded.
extern LONG           gQuorIndexedClass;
extern ULONG          gQuorKeyTag;
extern CQuorDatabase* gQuorSourceDatabase;

// Remembers a global's value, sets a new one and puts the old one back when
// the scope ends (also while an error unwinds).
template <typename T>
class CQuorGlobalScope {
public:
    CQuorGlobalScope(T& global, T value) : m_global(global), m_saved(global) { m_global = value; }
    ~CQuorGlobalScope() { m_global = m_saved; }
    // Puts the old value back before the scope ends (it is put back again then).
    void restore() { m_global = m_saved; }
    CQuorGlobalScope(const CQuorGlobalScope&) = delete;
    CQuorGlobalScope& operator=(const CQuorGlobalScope&) = delete;

private:
    T& m_global;
    T  m_saved;
};

// Reads and writes a file position in the format's ID size (4, or 8 with four
// zero bytes after the value).
ULONG QuorReadID(class CQuorStream& stream, ULONG tag);
void  QuorWriteID(class CQuorStream& stream, ULONG value, ULONG tag);
