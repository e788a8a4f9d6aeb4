#pragma once

#include <vector>

#include "lib/objectdb/QuorAppBaseCLASS.h"

// The engine's application layer over the object database: sets the memory
// budget, keeps the cooperative task list and gives the default file kind 8.
class QuorAppCLASS : public QuorAppBaseCLASS {
public:
    QuorAppCLASS();
    ~QuorAppCLASS() override;

    void  Idle() override { runTasks(0); }
    ULONG getFileKind(CQuorDatabase*) override { return 8; }
    void  addTask(CQuorTask* task) override;
    void  runTasks(LONG kind) override;
    void  removeTask(CQuorTask* task) override;
    void  dropTasksOf(const void* owner) override;

    LONG getTaskCount() const { return LONG(m_tasks.size()); }

private:
    std::vector<CQuorTask*> m_tasks;
};
