#include "apps/skyloom/FrameKeepingDisplayCLASS.h"

void FrameKeepingDisplayCLASS::DestroyNative(host::HWND hwnd)
{
    m_pInner->DestroyNative(hwnd);
}

void FrameKeepingDisplayCLASS::Present(host::HWND hwnd, const host::Frame& frame)
{
    m_frames[hwnd] = frame;
    m_lastWindow = hwnd;
    m_pInner->Present(hwnd, frame);
}

void FrameKeepingDisplayCLASS::PresentSwap(host::HWND hwnd, host::Frame& frame)
{
    // The copy is taken first: the inner display may hand back other pixels.
    m_frames[hwnd] = frame;
    m_lastWindow = hwnd;
    m_pInner->PresentSwap(hwnd, frame);
}

const host::Frame* FrameKeepingDisplayCLASS::Kept(host::HWND hwnd) const
{
    const auto it = m_frames.find(hwnd);
    return it == m_frames.end() ? nullptr : &it->second;
}

const host::Frame* FrameKeepingDisplayCLASS::LastFrame(host::HWND hwnd) const
{
    auto it = m_frames.find(hwnd);
    if (it == m_frames.end())
        it = m_frames.find(m_lastWindow);
    return it == m_frames.end() ? nullptr : &it->second;
}
