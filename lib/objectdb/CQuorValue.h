#pragma once

#include <string>

#include "lib/objectdb/QuorTypes.h"

// A field value exchanged by the reflective field interface, named by its
// type tag ('bool', 'shor', 'ushr', 'long', 'ul~g', 'sing', 'doub', 'exte',
// 'text', 'TEXT', 'strp', 'ptr ', 'blob', 'mark'). Text is held as a string
// so that no conversion writes into a caller's fixed buffer.
struct CQuorValue {
    ULONG       type = kQuorNullTag;
    DOUBLE      number = 0;         // every numeric type and 'bool'
    LLONG       integer = 0;        // exact integers
    std::string text;               // 'text', 'TEXT', 'strp', 'blob'
    const void* pointer = nullptr;  // 'ptr ', and the address of 'TEXT'/'strp'/'blob'

    static CQuorValue ofInteger(ULONG type, LLONG value);
    static CQuorValue ofReal(ULONG type, DOUBLE value);
    static CQuorValue ofText(const std::string& value);
    static CQuorValue ofPointer(const void* value);
};

// Converts between value types: numbers by ordinary conversion, to and from
// text with fixed-width formats in the "C" locale. Raises kQuorErrBadType for an
// unknown type tag and kQuorErrNotDatabase for a pair that cannot be converted.
CQuorValue QuorConvertValue(const CQuorValue& source, ULONG targetType);
