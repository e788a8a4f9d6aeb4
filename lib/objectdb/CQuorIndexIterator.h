#pragma once

#include <memory>
#include <vector>

#include "lib/objectdb/CQuorIterator.h"

class CQuorAndSelect;
class CQuorClassTable;

// An iterator over all objects of a class and, on request, of its
// subclasses: it walks one class index after another, forward in the
// hierarchy's pre-order and backward in its reverse. Each class is walked
// through the index that serves the select best; a tree shared with other
// classes is restricted to the wanted classes by a class filter and, once
// left, recorded in the table of classes so that no later class walks it
// again. Owned by its maker; borrows the select and the database; owns the
// class filter and the table. Single-threaded.
class CQuorIndexIterator : public CQuorIterator {
public:
    CQuorIndexIterator(CQuorDatabase* database, LONG classID, Boolean includeSubclasses, CQuorSelect* select,
                       Boolean forward, Boolean doReset);
    ~CQuorIndexIterator() override;

    ULONG getType() const override { return QuorCode("Indx"); }
    // The caller's select, never the class filter that wraps it.
    CQuorSelect* getSelect() override;
    LONG         getIndexedClass() const override { return m_classID; }
    LONG         getLeafClass() const override { return m_treeKind; }
    void         setSelect(CQuorSelect* select) override;
    // Adds the object to the iterator's database, which files it in the
    // indexes of its class; answers null.
    CQuorNode* insert(CQuorPersist* object) override;
    // Starts the next class of the walk toward higher (TRUE) or lower tree
    // order; FALSE, detached, when none is left.
    Boolean       nextIndex(Boolean forward) override;
    CQuorPersist* currentObject() override;
    LONG          forEach(QuorIterateFn function, void* argument) override;
    Boolean       leap(LONG n) override;
    CQuorPersist* nextObject() override;
    CQuorPersist* previousObject() override;
    // Removes the current object from the database; the iterator then
    // stands on the next object of the walk. Answers null.
    CQuorNode* removeCurrent() override;
    void       reset() override;
    Boolean    step(LONG n) override;
    LONG       jump(LONG n) override;

    LONG    getClassID() const { return m_classID; }
    LONG    getCurrentClass() const { return m_currentClass; }
    Boolean includesSubclasses() const { return m_includeSubclasses; }

    friend Boolean QuorStartClassIteration(CQuorIndexIterator& iterator);

protected:
    Boolean moveOffEntry() override;
    // Also ends the walk over the classes.
    void abandon() override;

private:
    class ClassContext;

    // Sets the context globals from the current class.
    void applyContext();
    // The bodies of reset, step and jump, which run them guarded.
    void    restart();
    Boolean stepAcrossClasses(LONG n);
    LONG    jumpAcrossClasses(LONG n);
    // nextIndex under an operation's context.
    Boolean startNext(Boolean forward);
    // The next class after the top of the class path, in the hierarchy's
    // pre-order (forward) or its reverse.
    Boolean resumeWalk(Boolean forward);
    Boolean startSubclasses(LONG parent, LONG after, Boolean forward);
    // Starts on the tree that serves this class's own objects best; FALSE
    // without one, or when it is a shared tree the walk has left already.
    Boolean startOwnIndex(LONG classID);
    void    trimPathTo(LONG classID);
    // Stands on the first wanted entry of the tree just started, at its low
    // (forward) or high end.
    void enterTree(Boolean forward);
    void setClassFilter(LONG classID);
    // What the start of a class records.
    void startOn(CQuorNode* root, Boolean scan, LONG currentClass, LONG treeKind, ULONG keyTag,
                 CQuorDatabase* source);

    LONG                             m_classID;
    Boolean                          m_includeSubclasses;
    std::vector<LONG>                m_path;
    std::unique_ptr<CQuorClassTable> m_classTable;
    Boolean                          m_direction;
    Boolean                          m_walkForward;
    CQuorAndSelect*                  m_filter = nullptr;
    LONG                             m_currentClass;
    LONG                             m_treeKind = 0;
    ULONG                            m_keyTag = kQuorNullTag;
    int                              m_contextDepth = 0;
};

// Starts the walk of an index iterator on the class at the top of its class
// path (with subclasses: on the first of its descendants, in the walk's
// direction, whose index has a tree). Answers whether a class started.
Boolean QuorStartClassIteration(CQuorIndexIterator& iterator);
