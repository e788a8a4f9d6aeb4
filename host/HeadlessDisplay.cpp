// The display base's defaults and the headless display: windows kept as
// records, frames kept for tests to read.

#include "host/Windowing.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "host/CoreServices.h"

namespace host {

// The presenter is kept in the core services, so ResetServices puts it back to null.
void SetPicturePresenter(PicturePresenter presenter)
{
    GetCoreServices().presenter = presenter;
}

namespace {

// The rectangle cut to a picture of the source's size; empty when outside.
RECT Inside(const RECT& rect, const FrameSource& source)
{
    // For a 640 by 480 source, {-5, 10, 700, 500} becomes {0, 10, 640, 480}. A rectangle beyond
    // the right edge, {650, 0, 700, 20}, becomes {650, 0, 640, 20}: its left lies past its right,
    // which callers must test for before reading.
    return RECT{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, source.Width()),
                std::min(rect.bottom, source.Height())};
}

// Reads the changed rectangles of the source into a frame of its size; the
// whole picture when the frame had another size.
void UpdateFrame(Frame& frame, const FrameSource& source, const std::vector<RECT>& changed)
{
    const auto width = static_cast<std::size_t>(source.Width());
    const auto count = width * static_cast<std::size_t>(source.Height());
    const RECT whole{0, 0, source.Width(), source.Height()};
    // The pixel count is compared too, so a frame just added to m_frames, still without pixels, is
    // read whole whatever the list of changes says.
    if (frame.width != source.Width() || frame.height != source.Height() || frame.pixels.size() != count) {
        frame.width = source.Width();
        frame.height = source.Height();
        frame.pixels.resize(count);
        source.Read(whole, frame.pixels.data(), width);
        return;
    }
    for (const RECT& rect : changed) {
        const RECT part = Inside(rect, source);
        // The target is the part's first pixel within the whole frame: top 2 and left 3 at width
        // 640 give 2 * 640 + 3 = 1283. The full width is passed as the row length, so each row
        // lands below the last.
        if (part.left < part.right && part.top < part.bottom)
            source.Read(part, frame.pixels.data() + static_cast<std::size_t>(part.top) * width + static_cast<std::size_t>(part.left), width);
    }
}

}  // namespace

void Display::PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& /*changed*/)
{
    // A display that shows whole frames only: the whole picture, read anew.
    Frame frame;
    // The empty list loses nothing, since a new frame takes the whole-picture branch.
    UpdateFrame(frame, source, {});
    Present(hwnd, frame);
}

// ---------------------------------------------------------------------------
// HeadlessDisplay

void HeadlessDisplay::GetScreenSize(int& width, int& height)
{
    width = m_width;
    height = m_height;
}

void HeadlessDisplay::CreateNative(HWND hwnd, const NativeWindowState& state)
{
    m_native[hwnd] = state;
}

void HeadlessDisplay::UpdateNative(HWND hwnd, const NativeWindowState& state)
{
    m_native[hwnd] = state;
}

void HeadlessDisplay::DestroyNative(HWND hwnd)
{
    // The kept frame stays, so LastFrame can still answer for a window already destroyed.
    m_native.erase(hwnd);
    m_changes.erase(hwnd);
    m_read.erase(hwnd);
}

void HeadlessDisplay::Present(HWND hwnd, const Frame& frame)
{
    m_changes[hwnd].assign(1, RECT{0, 0, frame.width, frame.height});
    m_frameWindow = hwnd;
    if (m_keep)
        m_frames[hwnd] = frame;
}

void HeadlessDisplay::PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& changed)
{
    // Recorded as given, not cut to the picture, and also when no frames are kept.
    m_changes[hwnd].assign(changed.begin(), changed.end());
    std::size_t rowPixels = 0;
    // Only the address is recorded, not a copy of the pixels.
    m_read[hwnd] = source.Pixels(rowPixels);
    m_frameWindow = hwnd;
    if (m_keep)
        UpdateFrame(m_frames[hwnd], source, changed);
}

void HeadlessDisplay::KeepFrames(bool keep)
{
    // Dropping the frames leaves pointers from LastFrame dangling. After keeping resumes, a
    // window's first PresentChanges reads its whole picture again.
    m_keep = keep;
    if (!keep)
        m_frames.clear();
}

const std::uint32_t* HeadlessDisplay::LastPixelsRead(HWND hwnd) const
{
    const auto it = m_read.find(hwnd);
    return it == m_read.end() ? nullptr : it->second;
}

const std::vector<RECT>& HeadlessDisplay::LastChanges(HWND hwnd) const
{
    // Static, so that the reference handed out for an unknown window stays valid after the return.
    static const std::vector<RECT> kNone;
    const auto                     it = m_changes.find(hwnd);
    return it == m_changes.end() ? kNone : it->second;
}

void HeadlessDisplay::SetScreenSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

const Frame* HeadlessDisplay::LastFrame() const
{
    return LastFrame(m_frameWindow);
}

const Frame* HeadlessDisplay::LastFrame(HWND hwnd) const
{
    const auto it = m_frames.find(hwnd);
    return it == m_frames.end() ? nullptr : &it->second;
}

HWND HeadlessDisplay::LastFrameWindow() const
{
    return m_frameWindow;
}

const NativeWindowState* HeadlessDisplay::Native(HWND hwnd) const
{
    auto it = m_native.find(hwnd);
    return it == m_native.end() ? nullptr : &it->second;
}
}  // namespace host
