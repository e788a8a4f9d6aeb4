#pragma once

#include <string>

#include "lib/objectdb/QuorTypes.h"

class CQuorSelect;

using QuorKeyFactoryFn = CQuorSelect* (*)();

// A key type that index keys can have; the records form a ring whose head is
// the most recently registered.
class CQuorKeyType {
public:
    CQuorKeyType(ULONG keyTag, LONG value, const std::string& name, QuorKeyFactoryFn factory);
    ~CQuorKeyType();
    CQuorKeyType(const CQuorKeyType&) = delete;
    CQuorKeyType& operator=(const CQuorKeyType&) = delete;

    static CQuorKeyType* findKeyType(ULONG keyTag);
    static void          deleteAll();

    QuorKeyFactoryFn fFactory = nullptr;
    ULONG            fKeyTag = 0;
    LONG             fValue = 0;
    std::string      fName;
    CQuorKeyType*    fNext = nullptr;
};
