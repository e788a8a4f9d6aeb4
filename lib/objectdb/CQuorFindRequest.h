#pragma once

#include <vector>

#include "lib/objectdb/CQuorClassTable.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorAndSelect;
class CQuorClass;
class CQuorNode;
class CQuorPersist;
class CQuorSelect;

// One find over a class (and, when asked, its subclasses): what it looks for,
// what it does with each match, and what it has learnt on the way. Lives for
// the one find; deletes the class filter it made, never the caller's select.
//
// Modes: with a callback, every match goes to it; without one, every matched
// object is appended to the list with one reference; without either, the
// first matched object is kept in first with one reference for the caller.
struct CQuorFindRequest {
    CQuorFindRequest(LONG classID, CQuorSelect* select, Boolean withSubclasses);
    ~CQuorFindRequest();
    CQuorFindRequest(const CQuorFindRequest&) = delete;
    CQuorFindRequest& operator=(const CQuorFindRequest&) = delete;

    CQuorSelect*     selection;
    SHORT            argument = 0;
    QuorFindCallback callback = nullptr;
    QuorObjectList*  list = nullptr;
    LONG             classID;
    CQuorClassTable  searched;          // declaring classes of shared trees searched already
    CQuorAndSelect*  filter = nullptr;  // selection AND class select, made on first need
    Boolean          withSubclasses;
    CQuorPersist*    first = nullptr;  // the first match, in first-object mode
    LONG             answer = 0;       // what ended the find
};

// Searches one class for the request: the visitor that a find runs over the
// class asked for and its subclasses (QuorVisitClasses).
LONG QuorFindInClass(CQuorClass* node, LONG e, LONG parentClass, void* context);

// Runs the request over its class (and subclasses) of the current database;
// answers what ended it (0 when nothing did).
LONG QuorRunFind(CQuorFindRequest& request);
