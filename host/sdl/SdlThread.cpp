/*
 * Runs one piece of work at a time on a thread SDL makes, waiting for the earlier one to end
 * first.
 */
#include "host/sdl/SdlThread.h"

#include <utility>

#include "host/sdl/SdlLibrary.h"

namespace host::sdl {

SdlThread::~SdlThread()
{
    Join();
}

bool SdlThread::Start(const char* name, std::function<void()> work)
{
    Join();
    // Stored before the thread is made, since Run may call it at once.
    m_work = std::move(work);
    m_thread = Sdl().CreateThread(&SdlThread::Run, name, this);
    if (m_thread == nullptr)
        m_work = nullptr;
    return m_thread != nullptr;
}

void SdlThread::Join()
{
    if (m_thread == nullptr)
        return;
    Sdl().WaitThread(m_thread, nullptr);
    m_thread = nullptr;
    m_work = nullptr;
}

int SdlThread::Run(void* data)
{
    static_cast<SdlThread*>(data)->m_work();
    return 0;
}

}  // namespace host::sdl
