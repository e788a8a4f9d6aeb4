/*
 * Notes how each window was last presented, hands the call on to the inner display, and answers
 * LastFrame from those notes: from the kept whole frame if there is one, otherwise by asking the
 * Gdi object to fill m_taken.
 */
#include "apps/skyloom/FrameKeepingDisplayCLASS.h"

#include "host/raster/Gdi.h"

void FrameKeepingDisplayCLASS::DestroyNative(host::HWND hwnd)
{
    m_pInner->DestroyNative(hwnd);
}

void FrameKeepingDisplayCLASS::Present(host::HWND hwnd, const host::Frame& frame)
{
    m_frames[hwnd] = frame;
    m_presented.insert(hwnd);
    m_lastWindow = hwnd;
    m_pInner->Present(hwnd, frame);
}

void FrameKeepingDisplayCLASS::PresentChanges(host::HWND hwnd, const host::FrameSource& source,
                                              const std::vector<host::RECT>& changed)
{
    // A whole frame kept earlier is now out of date; erasing it sends LastFrame to ShownFrame.
    m_frames.erase(hwnd);
    m_presented.insert(hwnd);
    m_lastWindow = hwnd;
    m_pInner->PresentChanges(hwnd, source, changed);
}

const host::Frame* FrameKeepingDisplayCLASS::LastFrame(host::HWND hwnd)
{
    if (!m_presented.contains(hwnd))
        hwnd = m_lastWindow;
    if (!m_presented.contains(hwnd))
        return nullptr;
    if (const auto it = m_frames.find(hwnd); it != m_frames.end())
        return &it->second;
    return host::raster::GetGdi().ShownFrame(hwnd, m_taken) ? &m_taken : nullptr;
}
