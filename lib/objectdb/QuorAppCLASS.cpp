/*
 * Keeps a list of tasks it owns and gives them turns through runTasks. A task that finishes, or is
 * named to removeTask or matched by dropTasksOf, leaves the list and is deleted in the same step.
 * While a task is inside run its fBusy is set, so a nested runTasks or dropTasksOf passes over it.
 */
#include "lib/objectdb/QuorAppCLASS.h"

#include <algorithm>

#include "lib/objectdb/CQuorTask.h"
#include "lib/objectdb/QuorMemory.h"

QuorAppCLASS::QuorAppCLASS()
{
    // On a 64-bit host the address space is always above the cap.
    gQuorMemBudget = kQuorDefaultBudget;
}

QuorAppCLASS::~QuorAppCLASS()
{
    for (CQuorTask* task : m_tasks)
        delete task;
    m_tasks.clear();
}

void QuorAppCLASS::addTask(CQuorTask* task)
{
    m_tasks.push_back(task);
}

void QuorAppCLASS::runTasks(LONG kind)
{
    for (size_t i = 0; i < m_tasks.size();) {
        CQuorTask* task = m_tasks[i];
        if (task->fBusy || (kind != 0 && task->getKind() != kind)) {
            ++i;
            continue;
        }
        task->fBusy = TRUE;
        const Boolean finished = task->run(10);
        task->fBusy = FALSE;
        // The task may have added tasks; find it again before removing it.
        auto it = std::find(m_tasks.begin(), m_tasks.end(), task);
        if (finished && it != m_tasks.end()) {
            // If the run removed an earlier task, this one has moved: started at 2, it is found at
            // 1, and the next task then slides into 1 and is visited there.
            i = size_t(it - m_tasks.begin());
            m_tasks.erase(it);
            delete task;
        } else {
            ++i;
        }
    }
}

void QuorAppCLASS::removeTask(CQuorTask* task)
{
    auto it = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (it != m_tasks.end()) {
        m_tasks.erase(it);
        delete task;
    }
}

void QuorAppCLASS::dropTasksOf(const void* owner)
{
    for (size_t i = 0; i < m_tasks.size();) {
        if (owner != nullptr && m_tasks[i]->getOwner() == owner && !m_tasks[i]->fBusy) {
            delete m_tasks[i];
            m_tasks.erase(m_tasks.begin() + LONG(i));
        } else {
            ++i;
        }
    }
}
