#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorNode;
class CQuorPersist;

// Called for one entry of an index tree (its leaf and position); a nonzero
// answer ends the walk and becomes its answer.
using QuorIndexEntryFn = LONG (*)(CQuorNode* leaf, LONG position, void* context);

// Calls function for every entry of index d of a class of the current
// database (the object's class when an object is given), in index order,
// and, with subclasses, of every descendant class in list order. Entries of
// descriptor 0 of a class stored in another database are loaded from there.
// Answers the first nonzero answer, or 0.
LONG QuorApplyToIndex(CQuorPersist* object, LONG classID, LONG d, Boolean withSubclasses, QuorIndexEntryFn function,
                      void* context);
