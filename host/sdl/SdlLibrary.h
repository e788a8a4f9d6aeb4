#pragma once

#include <SDL.h>

namespace host::sdl {

// The SDL2 functions the backends call. The library is loaded when a
// window, a message box or a sound device is first opened, not when the
// program starts: a run that opens none of them (headless, a test) never
// loads it, nor the display, sound and session libraries it brings.
#define SKYLOOM_SDL_FUNCTIONS(X)      \
    X(CaptureMouse)                   \
    X(ClearQueuedAudio)               \
    X(CloseAudioDevice)               \
    X(CreateColorCursor)              \
    X(CreateCursor)                   \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(CreateRenderer)                 \
    X(CreateSystemCursor)             \
    X(CreateTexture)                  \
    X(CreateThread)                   \
    X(CreateWindow)                   \
    X(DestroyRenderer)                \
    X(DestroyTexture)                 \
    X(DestroyWindow)                  \
    X(EventState)                     \
    X(FlashWindow)                    \
    X(FreeCursor)                     \
    X(FreeSurface)                    \
    X(GetCurrentVideoDriver)          \
    X(GetCursor)                      \
    X(GetDefaultCursor)               \
    X(GetDisplayBounds)               \
    X(GetModState)                    \
    X(GetQueuedAudioSize)             \
    X(GetRenderer)                    \
    X(GetRendererOutputSize)          \
    X(GetWindowDisplayIndex)          \
    X(GetWindowFlags)                 \
    X(GetWindowID)                    \
    X(GetWindowPosition)              \
    X(GetWindowSize)                  \
    X(HideWindow)                     \
    X(InitSubSystem)                  \
    X(MaximizeWindow)                 \
    X(MinimizeWindow)                 \
    X(OpenAudioDevice)                \
    X(PauseAudioDevice)               \
    X(PollEvent)                      \
    X(PushEvent)                      \
    X(QueueAudio)                     \
    X(QuitSubSystem)                  \
    X(RaiseWindow)                    \
    X(RenderClear)                    \
    X(RenderCopy)                     \
    X(RenderGetLogicalSize)           \
    X(RenderLogicalToWindow)          \
    X(RenderPresent)                  \
    X(RenderSetLogicalSize)           \
    X(RestoreWindow)                  \
    X(SetCursor)                      \
    X(SetHint)                        \
    X(SetRenderDrawColor)             \
    X(SetTextureScaleMode)            \
    X(SetWindowBordered)              \
    X(SetWindowMouseRect)             \
    X(SetWindowPosition)              \
    X(SetWindowSize)                  \
    X(SetWindowTitle)                 \
    X(ShowCursor)                     \
    X(ShowMessageBox)                 \
    X(ShowWindow)                     \
    X(UpdateTexture)                  \
    X(WaitEventTimeout)               \
    X(WaitThread)                     \
    X(WarpMouseInWindow)              \
    X(WasInit)                        \
    X(free)

// Each function by its name without the "SDL_" prefix.
struct SdlLibrary {
#define SKYLOOM_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
    SKYLOOM_SDL_FUNCTIONS(SKYLOOM_SDL_POINTER)
#undef SKYLOOM_SDL_POINTER
};

// Loads the library at the first call and answers it; null when it is not
// installed or lacks a function the backends call. Main thread only.
const SdlLibrary* LoadSdl();

// The library when LoadSdl has loaded it; null otherwise, loading nothing.
const SdlLibrary* LoadedSdl();

// The library LoadSdl answered; only once it answered one.
const SdlLibrary& Sdl();

}  // namespace host::sdl
