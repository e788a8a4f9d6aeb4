#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelFormat.h"
#include "host/raster/PixelMap.h"
#include "host/raster/RegionHandles.h"

// The picture interface's off-screen graphics worlds and ports over the
// raster core: worlds of one pixel format with their pixel-map records,
// pixel lock state and colour-table seed, the current port and device, the
// port's colours, pen and clip, rectangle fills and the bit copy with its
// transfer modes. A world owns its pixels (a window port uses the window's
// surface, which the drawing stand-in owns) and lives until it is disposed.
// The state lives in the layer's services (QuickDrawServices.h). Main thread
// only.

namespace host {

using OSErr = std::int16_t;
inline constexpr OSErr noErr = 0;
inline constexpr OSErr paramErr = -50;
inline constexpr OSErr memFullErr = -108;
inline constexpr OSErr cDepthErr = -157;

// A colour with 16 bits per channel; an 8-bit channel c is c << 8.
struct RGBColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

// A rectangle in the picture interface's order, 16-bit coordinates.
struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};
// Conversions to and from the raster core's rectangles; coordinates are
// clamped to 16 bits.
Rect QdRectOf(const RECT& rect);
RECT RectOf(const Rect& rect);
bool EmptyRect(const Rect& rect);  // no width or no height

// An 8-by-8 one-bit pattern, top row first, high bit leftmost; 1 draws the
// foreground colour.
using Pattern = std::array<std::uint8_t, 8>;
inline constexpr Pattern kBlackPattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// A colour table with the seed that identifies its contents: tables with
// equal seeds map indices alike.
struct ColorTable {
    std::uint32_t             ctSeed = 0;
    std::vector<raster::Argb> entries;
};

// The pixel-map record of a world.
struct PixMap {
    std::uint8_t* baseAddr = nullptr;
    std::uint16_t rowBytes = 0;  // 0x8000 marks a pixel map; the low 14 bits are the row length
    Rect          bounds;
    std::int16_t  pixelType = 0;  // 0 indexed, 16 direct
    std::int16_t  pixelSize = 0;
    std::int16_t  cmpCount = 0;
    std::int16_t  cmpSize = 0;
    std::uint32_t pixelFormat = 0;    // format code, below
    ColorTable*   pmTable = nullptr;  // indexed and grey maps only
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;
inline constexpr std::uint16_t kPixMapFlag = 0x8000;
inline constexpr std::uint16_t kRowBytesMask = 0x3FFF;
// What a pixel-map handle's block measures, as the memory service reports it.
inline constexpr std::uint32_t kPixMapHandleBytes = 50;

// Format codes of the pixel layouts (plain depths and four-character codes)
// and back; an unknown code gives Undefined. A zero code is read from the
// pixel size.
std::uint32_t       QtPixelFormatCode(raster::PixelFormat format);
raster::PixelFormat PixelFormatFromQt(std::uint32_t code, std::uint32_t pixelSize);
// The layout a world of a depth takes when no format is named: indexed for
// 1 to 8 bits, RGB_555_LE, BGR_24, BGRA_32; Undefined otherwise.
raster::PixelFormat DefaultFormatForDepth(std::uint32_t depth);

// A graphics device: its type and pixel map.
inline constexpr std::int16_t clutType = 0;
inline constexpr std::int16_t fixedType = 1;
inline constexpr std::int16_t directType = 2;
struct GDevice {
    std::int16_t gdType = directType;
    PixMapHandle gdPMap = nullptr;
};
using GDHandle = GDevice*;

// A world (and a port: window ports are worlds over a window's frame).
struct GWorld;
using GWorldPtr = GWorld*;
using CGrafPtr = GWorld*;

// World flags.
inline constexpr std::uint32_t pixelsLocked = 0x80;        // pixel state: locked
inline constexpr std::uint32_t noNewDevice = 0x2;          // create: share the main device
inline constexpr std::uint32_t useDirectSurface = 0x4000;  // create: pixels may sit in a display surface
inline constexpr std::uint32_t reallocPix = 0x1;           // update answer: new pixels
inline constexpr std::uint32_t newDepth = 0x2;             // update answer: depth changed
inline constexpr std::uint32_t clipPix = 0x10000000;       // update: keep the pixels that stay inside
inline constexpr std::uint32_t stretchPix = 0x20000000;    // update: scale the pixels to the new size
inline constexpr std::uint32_t gwFlagErr = 0x80000000;     // update answer: failed

// The format a zero format code means: the screen's. BGRA_32 until set.
void                SetScreenPixelFormat(raster::PixelFormat format);
raster::PixelFormat ScreenPixelFormat();

// A new world of the code's format over bounds (moved to the origin for
// its pixels), zeroed; indexed worlds take the table given (with a fresh
// seed when its seed is 0), or a standard one with a fresh seed. Without
// noNewDevice the world has a device of its own. paramErr for an empty or oversized rectangle or unknown code,
// memFullErr when the pixels cannot be had (row length over 0x3FFF bytes).
OSErr QTNewGWorld(GWorldPtr* world, std::uint32_t pixelFormat, const Rect& bounds, const ColorTable* table,
                  GDHandle device, std::uint32_t flags);
// Changes the depth (0 keeps the format) or the bounds in place; the pixel
// map is replaced when either changes. With clipPix the pixels common to
// both keep their colours, with stretchPix they are scaled; otherwise the
// new pixels are zero. Answers reallocPix and newDepth as they apply, or
// gwFlagErr with nothing changed.
std::uint32_t UpdateGWorld(GWorldPtr* world, std::int16_t depth, const Rect& bounds, const ColorTable* table,
                           GDHandle device, std::uint32_t flags);
void          DisposeGWorld(GWorldPtr world);
// A world over pixels a caller keeps alive for the world's life: format
// from the map, bounds at the origin. Null for an empty map.
GWorldPtr NewWindowPort(raster::PixelMap& frame);
// The port of a window: a world over the window's surface in the drawing
// stand-in, made on first use (black foreground, white background) and kept
// until the services are reset. It keeps the window's handle, not its
// pixels: every use that reaches the pixels (drawing, copying, GWorldPixels,
// GetPixBaseAddr) looks the surface up first, so the port follows a resized
// window and has no pixels once the window is gone. Null for window 0 or an
// unknown or closed window.
GWorldPtr GetWindowPort(HWND hwnd);
// Brings a window port up to date with its window (see GetWindowPort).
// False for null or a port whose window is gone; true for a world that is
// not a window port.
bool SyncWindowPort(GWorldPtr world);
// How many worlds are alive (tests find leaks with it).
std::size_t LiveGWorlds();

PixMapHandle  GetGWorldPixMap(GWorldPtr world);  // null for null
GDHandle      GetGWorldDevice(GWorldPtr world);
bool          LockPixels(PixMapHandle pixMap);  // false for null
void          UnlockPixels(PixMapHandle pixMap);
std::uint32_t GetPixelsState(PixMapHandle pixMap);  // pixelsLocked or 0
std::uint8_t* GetPixBaseAddr(PixMapHandle pixMap);
// The world's pixels as the raster core's map (null for null); a window
// port's until its window next changes or is next shown.
raster::PixelMap* GWorldPixels(GWorldPtr world);
// The same for a caller about to write every pixel: a window port's need
// not hold what its window shows (Gdi::WindowSurfaceToRedraw), until the
// port is next used otherwise. Null for null or a closed window.
raster::PixelMap* GWorldPixelsToRedraw(GWorldPtr world);
// Tells that every pixel of the world was written since it was asked for,
// all of them opaque when opaque (Gdi::RedrewWhole); nothing for a world
// that is not a window port.
void GWorldRedrawn(GWorldPtr world, bool opaque);
// The world whose pixel-map record this is, or null.
GWorldPtr GWorldOfPixMap(const PixMap* pixMap);

// The current port and device. Null port: drawing calls do nothing.
void GetGWorld(CGrafPtr* port, GDHandle* device);
void SetGWorld(CGrafPtr port, GDHandle device);

// State of the current port.
void RGBForeColor(const RGBColor& colour);
void RGBBackColor(const RGBColor& colour);
void GetForeColor(RGBColor* colour);
void GetBackColor(RGBColor* colour);
void OpColor(const RGBColor& colour);
void GetOpColor(RGBColor* colour);
// Standard colour codes: 33 black, 30 white, 205 red, 341 green, 409 blue,
// 273 cyan, 137 magenta, 69 yellow; others leave the colour as it was.
void                          ForeColor(std::int32_t standard);
void                          BackColor(std::int32_t standard);
inline constexpr std::int16_t patCopy = 8;
void                          PenMode(std::int16_t mode);
std::int16_t                  GetPenMode();
void                          PenPat(const Pattern& pattern);
// The clip region: all of the plane until set; ClipRect and SetClip copy.
void ClipRect(const Rect& rect);
void SetClip(RgnHandle region);
void GetClip(RgnHandle region);
void SetPortBounds(const Rect& rect);

// Fills a rectangle of the current port inside its clip and visible
// region: with the background colour, or with the pen pattern in the
// foreground (pattern bit 1) and background colours.
void EraseRect(const Rect& rect);
void PaintRect(const Rect& rect);

// Picture recording in the current port. OpenCPicture starts one with the
// frame (port coordinates; version 2 with the extended header at 72 dpi) and
// clips the port to the frame; until ClosePicture the port's EraseRect,
// PaintRect and CopyBits into its pixel map are recorded, with the colours,
// pen and clip they are drawn with, instead of drawn. False when there is
// no current port or it records already.
[[nodiscard]] bool OpenCPicture(const Rect& frame);
// Ends the current port's recording and answers the picture; empty when
// the port records nothing or a drawing could not be recorded.
std::vector<std::byte> ClosePicture();

// Transfer modes of the bit copy.
inline constexpr std::int16_t srcCopy = 0;
inline constexpr std::int16_t blend = 32;
inline constexpr std::int16_t transparent = 36;
inline constexpr std::int16_t ditherCopy = 64;  // a flag; ignored

// Copies srcRect of src onto dstRect of dst, scaling by nearest neighbour
// when the sizes differ, inside maskRgn (destination coordinates; none for
// all) and, when dst is the current port's pixel map, inside the port's clip
// and visible region. srcCopy converts colours by value (indexed maps with
// equal seeds copy their indices); transparent leaves out source pixels
// equal to the port's background colour in the source's format; blend
// mixes each channel by the high byte of the port's operation colour,
// (s * w + d * (255 - w)) >> 8 with 255 copying exactly. False, drawing
// nothing, for a null map or an unknown mode. Into a port that records a
// picture, srcCopy is recorded; other modes answer false.
bool CopyBits(const PixMap* src, PixMap* dst, const Rect& srcRect, const Rect& dstRect, std::int16_t mode,
              RgnHandle maskRgn);
// The bit copy through a mask of 1 bit (1 shows the source) or 8 bits (the
// byte weighs the source, 255 source only, 0 destination unchanged), all
// three rectangles scaled alike. The unused bit of a 5-5-5 destination
// pixel stays as it was, where its byte order holds it (raster::UnusedBits). False for a mask of another depth, into a
// port that records a picture, or as CopyBits.
bool CopyDeepMask(const PixMap* src, const PixMap* mask, PixMap* dst, const Rect& srcRect, const Rect& maskRect,
                  const Rect& dstRect, std::int16_t mode, RgnHandle maskRgn);

// What a copy between two worlds reaches when no port state is in its way:
// both worlds' maps (brought up to date as GWorldPixels does), of one
// direct format and not the same map, with the bounds' top-left corners
// that world coordinates are taken from. Null maps when the destination
// records a picture or its clip does not hold dstRect, or otherwise.
struct DirectCopy {
    raster::PixelMap* src = nullptr;
    raster::PixelMap* dst = nullptr;
    POINT             srcOrigin{};
    POINT             dstOrigin{};
};
DirectCopy DirectCopyBetween(GWorldPtr src, GWorldPtr dst, const Rect& dstRect);
// Erases the rectangle of a world inside a clip region (both in the
// world's coordinates) to one colour, as EraseRect does with that back
// colour in a port of the world clipped to the region, without the port
// state; false, with nothing drawn, for a world that records a picture,
// a region handle that is not one or pixels of no direct format.
bool FillStraight(GWorldPtr world, const Rect& rect, RgnHandle clip, const RGBColor& colour);
// Copies the rectangle r of dst (pixel coordinates, inside the map) from
// src at (sx, sy) (inside it too), maps of one format, as CopyBits copies
// them: plainly, or with a key, leaving the destination under the source
// pixels whose colour bits are the key colour's.
void CopySameFormat(const raster::PixelMap& src, raster::PixelMap& dst, const RECT& r, std::int32_t sx,
                    std::int32_t sy, const RGBColor* key);

}  // namespace host
