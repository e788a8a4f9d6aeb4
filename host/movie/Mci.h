#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/WinDefs.h"

// The media control devices: a table of devices opened by type name, driven by
// numbered commands with a parameter record each, answering 0 or an error
// code. "waveaudio" and "avivideo" play their element through the movie
// service; "sequencer" and "cdaudio" answer as devices this machine does not
// have. Main thread only; a playing device moves on when movies are tasked.
namespace host::mci {

using DeviceId = std::uint32_t;
inline constexpr DeviceId NO_DEVICE = 0;

// Command numbers.
inline constexpr std::uint32_t OPEN = 0x0803;
inline constexpr std::uint32_t CLOSE = 0x0804;
inline constexpr std::uint32_t PLAY = 0x0806;
inline constexpr std::uint32_t SEEK = 0x0807;
inline constexpr std::uint32_t STOP = 0x0808;
inline constexpr std::uint32_t PAUSE = 0x0809;
inline constexpr std::uint32_t SET = 0x080D;
inline constexpr std::uint32_t STEP = 0x080E;
inline constexpr std::uint32_t STATUS = 0x0814;
inline constexpr std::uint32_t CUE = 0x0830;
inline constexpr std::uint32_t REALIZE = 0x0840;
inline constexpr std::uint32_t WINDOW = 0x0841;
inline constexpr std::uint32_t PUT = 0x0842;
inline constexpr std::uint32_t WHERE = 0x0843;
inline constexpr std::uint32_t FREEZE = 0x0844;
inline constexpr std::uint32_t UNFREEZE = 0x0845;
inline constexpr std::uint32_t LOAD = 0x0850;
inline constexpr std::uint32_t UPDATE = 0x0854;
inline constexpr std::uint32_t RESUME = 0x0855;
inline constexpr std::uint32_t SETAUDIO = 0x0873;

// Flags shared by every command.
inline constexpr std::uint32_t F_NOTIFY = 0x00000001;
inline constexpr std::uint32_t F_WAIT = 0x00000002;
inline constexpr std::uint32_t F_FROM = 0x00000004;  // PLAY
inline constexpr std::uint32_t F_TO = 0x00000008;    // PLAY, SEEK, CUE
// Command-specific flags.
inline constexpr std::uint32_t F_OPEN_ELEMENT = 0x00000200;
inline constexpr std::uint32_t F_OPEN_TYPE = 0x00002000;
inline constexpr std::uint32_t F_SEEK_TO_START = 0x00000100;
inline constexpr std::uint32_t F_SEEK_TO_END = 0x00000200;
inline constexpr std::uint32_t F_STATUS_ITEM = 0x00000100;
inline constexpr std::uint32_t F_SET_DOOR_OPEN = 0x00000100;
inline constexpr std::uint32_t F_SET_TIME_FORMAT = 0x00000400;
inline constexpr std::uint32_t F_STEP_REVERSE = 0x00010000;
inline constexpr std::uint32_t F_STEP_FRAMES = 0x00020000;
inline constexpr std::uint32_t F_RECT = 0x00010000;           // UPDATE, PUT, WHERE: the record's rectangle is used
inline constexpr std::uint32_t F_WINDOW_HANDLE = 0x00010000;  // WINDOW: the record's window is used

// Status items.
inline constexpr std::uint32_t ITEM_LENGTH = 1;
inline constexpr std::uint32_t ITEM_POSITION = 2;
inline constexpr std::uint32_t ITEM_MODE = 4;
inline constexpr std::uint32_t ITEM_MEDIA_PRESENT = 5;
inline constexpr std::uint32_t ITEM_TIME_FORMAT = 6;
inline constexpr std::uint32_t ITEM_READY = 7;

// Modes answered for ITEM_MODE.
inline constexpr std::uint32_t MODE_STOPPED = 525;
inline constexpr std::uint32_t MODE_PLAYING = 526;
inline constexpr std::uint32_t MODE_PAUSED = 529;

// The one time format, in ITEM_TIME_FORMAT and SET: milliseconds.
inline constexpr std::uint32_t FORMAT_MILLISECONDS = 0;

// Error codes (0 is success). Every code has a text (ErrorText).
inline constexpr std::uint32_t NO_ERROR = 0;
inline constexpr std::uint32_t ERR_INVALID_DEVICE_ID = 257;
inline constexpr std::uint32_t ERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr std::uint32_t ERR_INVALID_DEVICE_NAME = 263;
inline constexpr std::uint32_t ERR_BAD_PARAMETERS = 270;
inline constexpr std::uint32_t ERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr std::uint32_t ERR_FILE_NOT_FOUND = 275;
inline constexpr std::uint32_t ERR_CANNOT_LOAD = 278;
inline constexpr std::uint32_t ERR_DEVICE_NOT_INSTALLED = 306;
inline constexpr std::uint32_t ERR_NO_ELEMENT = 309;
inline constexpr std::uint32_t ERR_OUT_OF_RANGE = 312;
inline constexpr std::uint32_t ERR_TOO_MANY_DEVICES = 320;

// Parameter records. Every record starts with the notification window; the
// command decides which record it reads and a device checks that it got that
// kind (ERR_BAD_PARAMETERS otherwise). Overloads of one command differ only in
// the record's type.
struct Params {
    virtual ~Params() = default;
    std::uintptr_t callback = 0;
};

struct OpenParams : Params {
    DeviceId    deviceId = NO_DEVICE;  // written by OPEN
    std::string deviceType;            // read with F_OPEN_TYPE
    std::string elementName;           // read with F_OPEN_ELEMENT
    std::string alias;
};
struct WindowOpenParams : OpenParams {
    std::uint32_t  style = 0;
    std::uintptr_t parent = 0;
};
struct AnimOpenParams final : WindowOpenParams {};
struct DgvOpenParams  final : WindowOpenParams {};
struct OvlyOpenParams final : WindowOpenParams {};
struct WaveOpenParams final : OpenParams {
    std::uint32_t bufferSeconds = 0;
};

struct LoadParams final : Params {
    std::string fileName;
};

struct PlayParams : Params {
    std::uint32_t from = 0;  // with F_FROM, milliseconds
    std::uint32_t to = 0;    // with F_TO, milliseconds
};
struct AnimPlayParams final : PlayParams {
    std::uint32_t speed = 0;
};
struct DgvPlayParams final : PlayParams {};

struct SeekParams final : Params {
    std::uint32_t to = 0;  // with F_TO, milliseconds
};

struct CueParams : Params {
    std::uint32_t to = 0;
};
struct DgvCueParams  final : CueParams {};
struct WaveCueParams final : CueParams {};

struct StepParams : Params {
    std::uint32_t frames = 1;  // with F_STEP_FRAMES
};
struct AnimStepParams final : StepParams {};
struct DgvStepParams  final : StepParams {};
struct VdStepParams   final : StepParams {};

struct StatusParams final : Params {
    std::uint32_t returnValue = 0;  // written by STATUS
    std::uint32_t item = 0;
    std::uint32_t track = 0;
};

struct SetParams : Params {
    std::uint32_t timeFormat = FORMAT_MILLISECONDS;
    std::uint32_t audio = 0;
};
struct WaveSetParams final : SetParams {};
struct DgvSetParams  final : SetParams {};

struct SetAudioParams final : Params {
    std::uint32_t item = 0;
    std::uint32_t value = 0;
};

// A rectangle record; with F_RECT the device reads and writes (left, top,
// width, height) in it. A video device draws its picture at the rectangle
// PUT gives, in the window WINDOW gives (nowhere until a window is given).
struct RectParams : Params {
    RECT rect;
};
struct AnimRectParams final : RectParams {};
struct DgvRectParams  final : RectParams {};
struct OvlyRectParams final : RectParams {};

struct WindowParams : Params {
    std::uintptr_t window = 0;
    std::uint32_t  show = 0;
    std::string    text;
};
struct AnimWindowParams final : WindowParams {};
struct DgvWindowParams  final : WindowParams {};
struct OvlyWindowParams final : WindowParams {};

// Sends a command to a device and answers 0 or an error code. OPEN to
// NO_DEVICE opens a device of the record's type (and its element with
// F_OPEN_ELEMENT); OPEN with F_OPEN_ELEMENT to an open device opens an element
// on it. On success OPEN writes the new id into the record; on failure it
// leaves NO_DEVICE there. A null record, or one of the wrong kind, answers
// ERR_BAD_PARAMETERS.
std::uint32_t SendCommand(DeviceId id, std::uint32_t command, std::uint32_t flags, Params* params);

// The text of an error code; FALSE, with an empty text, for a code that has
// none. The text is cut to fit size characters with its terminator.
bool ErrorText(std::uint32_t error, char* buffer, std::size_t size);

// How many devices and elements are open.
std::size_t OpenCount();

// Closes every device and element (tests, and the end of the program).
void CloseAll();

}  // namespace host::mci
