#pragma once

#include "lib/core/Types.h"

// Raw byte routines and the two families of memory blocks.
//
// Standard blocks are fixed: the block is addressed directly and its
// reported size may exceed the size asked for.
//
// Media-layer blocks are relocatable handles: a handle points at the block's
// current address (the master pointer), the reported size is exactly the size
// last set, and the block moves only while it is unlocked. Reach the bytes
// through a HandleLockCLASS. Single-threaded.

using MemHandle = BYTE**;

// The byte routines accept null pointers: fill, copy and move then do
// nothing. qfMemCopy also copies overlapping ranges correctly.
void qfMemFill(void* pDest, BYTE byValue, ULONG ulCount);
void qfMemCopy(void* pDest, const void* pSrc, ULONG ulCount);
void qfMemMove(void* pDest, const void* pSrc, ULONG ulCount);
// -1, 0 or 1, comparing bytes as unsigned values; -1 when either pointer is
// null, 0 for a count of 0.
LONG qfMemCompare(const void* pA, const void* pB, ULONG ulCount);

// A new block of at least ulSize bytes, or null.
void* StandardAllocMemory(ULONG ulSize);
// Size 0 frees the block and answers null; a null block is allocated;
// otherwise the block is resized and may move. Null on failure, when the old
// block stays valid.
void* StandardSetMemorySize(void* pData, ULONG ulSize);
void  StandardFreeMemory(void* pData);
ULONG StandardGetMemorySize(const void* pData);  // 0 for null
void* StandardDuplicateMemory(void* pData);      // null for null or on failure

// A new handle of exactly ulSize bytes. Kinds 0 to 4 allocate alike (the
// extra argument of kind 4 is not needed here); any other kind answers null.
MemHandle QtmlStandardAllocMemory(ULONG ulSize, LONG lKind = 0, ULONG ulExtra = 0);
// Sets the size; a locked block is never moved, so growing it past its
// room fails. FALSE on failure, when the block is as it was.
[[nodiscard]] Boolean QtmlStandardSetMemorySize(MemHandle hData, ULONG ulSize);
void                  QtmlStandardFreeMemory(MemHandle hData);       // also when locked
ULONG                 QtmlStandardGetMemorySize(MemHandle hData);    // 0 for null
MemHandle             QtmlStandardDuplicateMemory(MemHandle hData);  // null for null or on failure

// The handle state that HandleLockCLASS uses: qfHandleState has the bit
// byHANDLE_LOCKED set while the handle is locked. Locks do not nest: one
// unlock frees the block to move. Null handles are ignored.
inline constexpr BYTE byHANDLE_LOCKED = 0x80;
BYTE                  qfHandleState(MemHandle hData);
void                  qfHandleLock(MemHandle hData);
void                  qfHandleLockHigh(MemHandle hData);
void                  qfHandleUnlock(MemHandle hData);

// The memory self-test: 200 blocks of each family allocated, resized and
// freed. Reports each failed check to AssertFailed; answers TRUE.
Boolean qfMemoryTest();
