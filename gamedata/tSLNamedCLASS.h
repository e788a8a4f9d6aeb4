#pragma once

#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLWorldSupport.h"

// Adds a name object to a stored game-data class: the id of the name object
// (class 47) that holds the object's name and description, and the
// operations that read and write them through a container (the given one,
// else the current one). The derived class stores the id in its record.
template <class Base>
class tSLNamedCLASS : public Base {
public:
    tSLNamedCLASS() = default;
    // Name and description go to a name object of the container (the current
    // one when null); none is made without a container.
    tSLNamedCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd = nullptr)
    {
        SetName(strName, pgd);
        SetDescription(strDescription, pgd);
    }

    StrNullCLASS GetName(SLGameDataCLASS* pgd = nullptr) const { return qfGetObjectName(m_idName, pgd); }
    StrNullCLASS GetDescription(SLGameDataCLASS* pgd = nullptr) const { return qfGetObjectDescription(m_idName, pgd); }
    void         SetName(const StrCLASS& strName, SLGameDataCLASS* pgd = nullptr)
    {
        qfSetObjectName(strName, *this, m_idName, pgd);
    }
    void SetDescription(const StrCLASS& strDescription, SLGameDataCLASS* pgd = nullptr)
    {
        qfSetObjectDescription(strDescription, *this, m_idName, pgd);
    }
    QuorID GetNameDbId() const { return m_idName; }
    void   SetNameDbId(QuorID idName)
    {
        m_idName = idName;
        this->setDirty(CQuorPersist::kChanged);
    }

protected:
    QuorID m_idName = 0;
};

// Adds the one trigger list of an owner (class 82) by id. The tag argument
// serves the owners' common trigger-list calls; these owners have one list
// and ignore it.
template <class Base>
class tSLTriggerOwnerCLASS : public Base {
public:
    using Base::Base;

    QuorID GetTriggerListDbId(ULONG /*ulTag*/ = 0) const { return m_idTriggers; }
    void   SetTriggerListDbId(QuorID idList, ULONG /*ulTag*/ = 0)
    {
        m_idTriggers = idList;
        this->setDirty(CQuorPersist::kChanged);
    }
    // The trigger list with one reference, or null.
    SLTriggerListCLASS* GetTriggerList(ULONG /*ulTag*/ = 0, SLGameDataCLASS* pgd = nullptr) const
    {
        return qfFindWorldObject<SLTriggerListCLASS>(kSLTriggerListClass, m_idTriggers, pgd, "trigger-list id");
    }

protected:
    QuorID m_idTriggers = 0;
};
