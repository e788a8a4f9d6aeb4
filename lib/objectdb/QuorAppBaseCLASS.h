#pragma once

#include <memory>
#include <string>

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/CQuorFileFormat.h"

class CQuorDatabase;
class CQuorStream;
class CQuorTask;

// Steps reported through notifyProgress.
constexpr LONG kQuorProgressConvertBegin = 0x100;  // a file's layout is being converted
constexpr LONG kQuorProgressConvertEnd = 0x101;
constexpr LONG kQuorProgressCheckBegin = 0x200;  // the indexes are being checked
constexpr LONG kQuorProgressCheckEnd = 0x201;

// The object database's base application layer: names the application,
// makes the per-version format descriptors and owns them. One application
// object exists; QuorGetApp answers it (a built-in engine layer when the
// program registered none).
class QuorAppBaseCLASS : public RootCLASS {
public:
    QuorAppBaseCLASS();
    virtual ~QuorAppBaseCLASS();
    QuorAppBaseCLASS(const QuorAppBaseCLASS&) = delete;
    QuorAppBaseCLASS& operator=(const QuorAppBaseCLASS&) = delete;

    Boolean             Test() override { return TRUE; }
    virtual void        Idle() {}
    virtual std::string getAppName() { return "QuorApp"; }
    virtual void        notifyProgress(LONG) {}
    // The descriptor of that version for that kind, or null for an unknown
    // version. Each version has its own descriptor so that every file is read
    // with its own layout.
    virtual CQuorFileFormat* makeFileFormat(CQuorStream* stream, Boolean forWrite, ULONG version, ULONG kind);
    virtual ULONG            getFileKind(CQuorDatabase*) { return 0; }
    virtual void             addTask(CQuorTask* task) = 0;
    virtual void             runTasks(LONG kind) = 0;
    virtual void             removeTask(CQuorTask* task) = 0;
    virtual Boolean          purgeMemory(LLONG bytes);
    // Deletes the tasks that work on a database that goes away.
    virtual void dropTasksOf(const void*) {}

protected:
    std::unique_ptr<CQuorFileFormat> m_formats[6][2];  // per version: kinds 0/8, other kind
};

QuorAppBaseCLASS* QuorGetApp();
void              QuorSetApp(QuorAppBaseCLASS* app);
