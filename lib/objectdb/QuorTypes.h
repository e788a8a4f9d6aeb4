#pragma once

#include <cstdint>
#include <vector>

#include "lib/core/Types.h"

// Shared names of the object database: object IDs, four-character codes,
// error codes and the fixed layout limits of its file.

using QuorID = ULONG;  // 0 means none

class CQuorNode;
class CQuorPersist;

// Objects a find collects, each with one reference for the caller.
using QuorObjectList = std::vector<CQuorPersist*>;
// Called for every index entry a find matches with the entry's leaf and
// position, the caller's argument and list; a nonzero answer ends the find.
using QuorFindCallback = LONG (*)(CQuorNode* node, LONG position, SHORT argument, QuorObjectList* list);

// A four-character code: the first character is the most significant byte.
constexpr ULONG QuorCode(const char (&s)[5])
{
    return (ULONG(BYTE(s[0])) << 24) | (ULONG(BYTE(s[1])) << 16) | (ULONG(BYTE(s[2])) << 8) |
           ULONG(BYTE(s[3]));
}

constexpr ULONG kQuorNullTag = QuorCode("null");

// Error codes raised through the error frames.
constexpr SHORT noErr = 0;
constexpr SHORT kQuorErrMemory = 12;
constexpr SHORT kQuorErrBadType = 27502;
constexpr SHORT kQuorErrNotDatabase = 28787;
constexpr SHORT kQuorErrNotFound = 29798;
constexpr SHORT kQuorErrIDIndex = 28532;
constexpr SHORT kQuorErrNoDescriptor = -84;

// File layout limits.
constexpr ULONG kQuorHeaderSize = 256;
constexpr ULONG kQuorNodeCapacity = 32;
constexpr ULONG kQuorMaxPathChars = 254;

// Class IDs of the object database's own classes.
constexpr LONG kQuorClassPersist = 1;
constexpr LONG kQuorClassBlob = 2;
constexpr LONG kQuorClassDirectory = 3;
constexpr LONG kQuorClassSubclass = 4;
constexpr LONG kQuorClassFreeList = 5;
constexpr LONG kQuorClassInode = 6;
constexpr LONG kQuorClassIDIndex = 7;
constexpr LONG kQuorClassPartMgr = 10;
constexpr LONG kQuorClassIDList = 11;
constexpr LONG kQuorClassLongIndex = -7;
constexpr LONG kQuorClassULongIndex = -8;
constexpr LONG kQuorClassLocation = -38;
constexpr LONG kQuorClassContainerLoc = -39;
constexpr LONG kQuorClassFileLocation = -40;

// Win32-style access bits taken by open.
constexpr ULONG kQuorAccessRead = 0x80000000u;
constexpr ULONG kQuorAccessWrite = 0x40000000u;
constexpr ULONG kQuorAccessBoth = 0xC0000000u;

// Rounds a block length up to a multiple of 8 (and clears the sign bit).
constexpr ULONG QuorRoundLength(LLONG length)
{
    return ULONG((ULLONG(length) + 7) & 0x7FFFFFF8ull);
}
