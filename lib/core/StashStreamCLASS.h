#pragma once

#include "lib/core/Types.h"

// The part of a database record stream that stashed values use: its length
// and raw byte transfers under a field tag. The object database's stream
// implements it; tests use an in-memory one.
class StashStreamCLASS {
public:
    virtual ~StashStreamCLASS() = default;

    virtual ULONG getLength() = 0;
    virtual void  readBytes(void* pBuffer, ULONG ulLength, ULONG ulTag) = 0;
    virtual void  writeBytes(const void* pBuffer, ULONG ulLength, ULONG ulTag) = 0;
};
