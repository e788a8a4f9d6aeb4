// Showing what was drawn: the rectangles each surface changed in since it
// was last shown, and the display handed those with the surface's pixels.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"

namespace host::raster {

namespace {

// One row of 32-bit BGRA pixels copied and made opaque; built for 256-bit
// vectors too, taken when the processor has them.
__attribute__((target_clones("avx2", "default"))) void CopyOpaque(const std::uint8_t* in, std::uint32_t* out,
                                                                  std::size_t width)
{
    for (std::size_t x = 0; x < width; ++x) {
        std::uint32_t pixel = 0;
        // Copying through memcpy puts no alignment demand on the input row.
        std::memcpy(&pixel, in + x * 4, sizeof pixel);
        out[x] = pixel | 0xFF000000u;
    }
}

// A surface's pixels as the display reads them: in place when they are the
// screen's own 32-bit format, converted a rectangle at a time otherwise.
class SurfaceSource final : public FrameSource {
public:
    // Only a reference is kept, so the pixel map must outlive the source; both uses below keep the
    // source no longer than one call needs it.
    explicit SurfaceSource(const PixelMap& pixels) : m_pixels(pixels) {}

    int Width() const override { return m_pixels.Width(); }
    int Height() const override { return m_pixels.Height(); }

    // Null tells the caller to use Read instead. Rows must run top down and be a whole number of
    // 32-bit words long, since the caller steps through them by rowPixels. The alpha byte is as
    // stored here, whereas Read sets it to 255.
    const std::uint32_t* Pixels(std::size_t& rowPixels) const override
    {
        static_assert(std::endian::native == std::endian::little, "32-bit BGRA bytes read as one 0xAARRGGBB word");
        if (m_pixels.Format() != PixelFormat::BGRA_32 || m_pixels.IsBottomUp() || m_pixels.RowBytes() % 4 != 0)
            return nullptr;
        rowPixels = m_pixels.RowBytes() / 4;
        return reinterpret_cast<const std::uint32_t*>(m_pixels.Data());
    }

    void Read(const RECT& rect, std::uint32_t* out, std::size_t rowPixels) const override
    {
        // The rectangle is clipped to the surface, and out receives the clipped part's top left
        // pixel first. Successive output rows lie rowPixels apart, and whatever lies beyond the
        // copied width is left untouched.
        const RECT part{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_pixels.Width()),
                        std::min(rect.bottom, m_pixels.Height())};
        if (part.left >= part.right || part.top >= part.bottom)
            return;
        // The width is held locally: the output could alias anything, which
        // would keep the loops below from running a vector at a time.
        const auto        width = static_cast<std::size_t>(part.right - part.left);
        const PixelFormat format = m_pixels.Format();
        const auto        left = static_cast<std::size_t>(part.left);
        if (format == PixelFormat::BGRA_32) {
            for (std::int32_t y = part.top; y < part.bottom; ++y, out += rowPixels)
                CopyOpaque(m_pixels.Row(y) + left * 4, out, width);
            return;
        }
        if (IsDirect(format)) {
            const std::size_t bytes = m_pixels.Bits() / 8;
            for (std::int32_t y = part.top; y < part.bottom; ++y, out += rowPixels) {
                ConvertRow(format, m_pixels.Row(y) + left * bytes, PixelFormat::BGRA_32, reinterpret_cast<std::uint8_t*>(out),
                           static_cast<std::int32_t>(width));
                // Conversion may leave any alpha, so each pixel is made opaque afterwards.
                for (std::size_t x = 0; x < width; ++x)
                    out[x] |= 0xFF000000u;
            }
            return;
        }
        // Indexed and grey pixels of at most 8 bits: every value's colour, once.
        const std::uint32_t bits = m_pixels.Bits();
        // A depth the table below can't hold is shown as opaque black; this also keeps the
        // division by bits away from zero.
        if (bits == 0 || bits > 8) {
            for (std::int32_t y = part.top; y < part.bottom; ++y, out += rowPixels)
                std::fill(out, out + width, 0xFF000000u);
            return;
        }
        const std::uint32_t            values = 1u << bits;
        std::array<std::uint32_t, 256> colours{};
        // Decoding each possible value once, 16 of them at 4 bits, leaves a table lookup per
        // pixel.
        for (std::uint32_t raw = 0; raw < values; ++raw)
            colours[raw] = m_pixels.Decode(raw) | 0xFF000000u;
        const std::uint32_t mask = values - 1;
        const std::uint32_t perByte = 8 / bits;
        for (std::int32_t y = part.top; y < part.bottom; ++y, out += rowPixels) {
            const std::uint8_t* row = m_pixels.Row(y);
            for (std::size_t x = 0; x < width; ++x) {
                const auto          at = static_cast<std::uint32_t>(left + x);
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, pixel 4 is
                // in byte 2 with shift (2 - 1 - 0) * 4 = 4, and pixel 5 is in the same byte with
                // shift 0.
                const std::uint32_t shift = (perByte - 1 - at % perByte) * bits;
                out[x] = colours[(row[at / perByte] >> shift) & mask];
            }
        }
    }

private:
    const PixelMap& m_pixels;
};

}  // namespace

const PixelMap* Gdi::ShownPixels(HWND hwnd, bool screen) const
{
    if (screen)
        return m_screen.IsEmpty() ? nullptr : &m_screen;
    const auto it = m_windowSurfaces.find(hwnd);
    return it == m_windowSurfaces.end() || it->second.map.IsEmpty() ? nullptr : &it->second.map;
}

// Goes through the changed surfaces, takes each one's record and hands the display the rectangles
// that still lie inside the pixels. Key 0 stands for the screen, which is shown in the window that
// holds it exclusively, if there is one.
void Gdi::PresentChanged(Windowing& windowing)
{
    if (std::none_of(m_changed.begin(), m_changed.end(), [](const auto& entry) { return entry.second.Any(); }))
        return;
    const DisplayDevice& device = GetDisplayDevice();
    const std::uint32_t  wholeScreen = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;
    // Both flags have to be set; either one alone leaves the screen without a window to be shown
    // in.
    const HWND           screenWindow = (device.CooperativeFlags() & wholeScreen) == wholeScreen ? device.Window() : 0;
    std::erase_if(m_shown, [&windowing](const auto& entry) { return !windowing.IsWindow(entry.first); });
    // Entries of destroyed windows go before the loop so that nothing is presented to them; the
    // screen's entry has no window of its own and stays.
    std::erase_if(m_changed, [&windowing](const auto& entry) { return entry.first != 0 && !windowing.IsWindow(entry.first); });
    for (auto& [hwnd, changes] : m_changed) {
        if (!changes.Any())
            continue;
        const bool whole = std::exchange(changes.whole, false);
        // The record is emptied before anything is shown, so changes with nowhere to go are
        // dropped rather than kept for later. Swapping lets both vectors reuse their storage.
        m_handed.swap(changes.rects);
        changes.rects.clear();
        const bool      screen = hwnd == 0;
        const HWND      target = screen ? screenWindow : hwnd;
        const PixelMap* pixels = nullptr;
        // The window holding the screen shows the screen's pixels, so changes recorded under its
        // own handle are passed over; otherwise two sources would be shown in one window.
        if (screen ? target != 0 && windowing.IsWindow(target) : hwnd != screenWindow)
            pixels = ShownPixels(hwnd, screen);
        if (pixels == nullptr)
            continue;
        // A window shown from other pixels, or at another size, is shown whole.
        Shown&     shown = m_shown[target];
        const bool same = shown.width == pixels->Width() && shown.height == pixels->Height() && shown.screen == screen;
        shown = Shown{pixels->Width(), pixels->Height(), screen};
        const RECT bounds{0, 0, pixels->Width(), pixels->Height()};
        if (whole || !same) {
            m_handed.assign(1, bounds);
        } else {
            // Recorded rectangles may reach past the surface: on one of 100 by 50, {90, 40, 120,
            // 60} becomes {90, 40, 100, 50}. Those wholly outside become empty and are removed,
            // and if none remain nothing is presented.
            for (RECT& rect : m_handed)
                rect = IntersectRect(rect, bounds);
            std::erase_if(m_handed, [](const RECT& rect) { return IsEmptyRect(rect); });
            if (m_handed.empty())
                continue;
        }
        const SurfaceSource source(*pixels);
        // The source ends with this pass and m_handed is refilled in the next, so both are good
        // only for the length of the call.
        windowing.PresentChanges(target, source, m_handed);
        ++m_presents;
    }
}

// Rebuilds a window's picture from the surface it was last shown from. The pixels are read as they
// are now, so drawing done since the last presentation is included.
bool Gdi::ShownFrame(HWND hwnd, Frame& frame) const
{
    const auto it = m_shown.find(hwnd);
    if (it == m_shown.end())
        return false;
    const Shown&    shown = it->second;
    const PixelMap* pixels = ShownPixels(shown.screen ? 0 : hwnd, shown.screen);
    // A surface that is gone or has changed size since no longer matches what was shown; the
    // answer is false and the frame is left as it was.
    if (pixels == nullptr || pixels->Width() != shown.width || pixels->Height() != shown.height)
        return false;
    frame.width = shown.width;
    frame.height = shown.height;
    // Rows are packed without gaps, which is why the width also serves as the row step given to
    // Read.
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    SurfaceSource(*pixels).Read(RECT{0, 0, frame.width, frame.height}, frame.pixels.data(),
                                static_cast<std::size_t>(frame.width));
    return true;
}

}  // namespace host::raster
