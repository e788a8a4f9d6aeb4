/*
 * Turns typed calls on a media device into mci::SendCommand calls. The state behind them is two
 * ids: OpenDevice fills m_deviceID, OpenElement sends its open to that id and fills m_elementID,
 * and later commands pick one of the two as their target. Closing takes the id out of its member
 * before the command is sent, so an id is closed through the wrapper at most once. The overloads
 * differ in their record type and pass the record on as its base type. Some rectangle commands
 * also convert between corner and width/height form around the send.
 */
#include "lib/media/MciWrapCLASS.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/StopWatchCLASS.h"
#include "lib/core/StrCLASS.h"

namespace {

namespace mci = host::mci;

// Size in characters of the buffer in which ShowError receives the error's text.
constexpr ULONG ulMAX_MCI_STRING = 128;
constexpr DWORD dwSTOP_ICON = 16;

// Pairs a command code with the text ShowError prints for it.
struct CommandName {
    DWORD       dwCommand;
    const CHAR* pszName;
};

// The array size must equal the number of rows: one row too many does not compile, one too few
// leaves a last row with a null name that NameOf could return.
constexpr std::array<CommandName, 17> COMMAND_NAMES{{
    {mci::OPEN, "MCI_OPEN"},
    {mci::CLOSE, "MCI_CLOSE"},
    {mci::LOAD, "MCI_LOAD"},
    {mci::PLAY, "MCI_PLAY"},
    {mci::STOP, "MCI_STOP"},
    {mci::PAUSE, "MCI_PAUSE"},
    {mci::RESUME, "MCI_RESUME"},
    {mci::FREEZE, "MCI_FREEZE"},
    {mci::UNFREEZE, "MCI_UNFREEZE"},
    {mci::CUE, "MCI_CUE"},
    {mci::SEEK, "MCI_SEEK"},
    {mci::STEP, "MCI_STEP"},
    {mci::REALIZE, "MCI_REALIZE"},
    {mci::UPDATE, "MCI_UPDATE"},
    {mci::PUT, "MCI_PUT"},
    {mci::WHERE, "MCI_WHERE"},
    {mci::WINDOW, "MCI_WINDOW"},
}};

// Searches the table from the top and falls back to a fixed text, so a command without a row, such
// as mci::SET, still gives ShowError a string to print.
const CHAR* NameOf(DWORD dwCommand)
{
    for (const CommandName& name : COMMAND_NAMES) {
        if (name.dwCommand == dwCommand)
            return name.pszName;
    }
    return "Unknown Command";
}

DWORD Bits(const MciWrapCLASS::FlagsCLASS& flags) { return flags.GetDWORD(); }

}  // namespace

MciWrapCLASS::~MciWrapCLASS()
{
    // A destructor has no way to return the error codes, so they are dropped. Both calls return at
    // once when their id is MCI_NODEVICE, so a wrapper that opened nothing sends no command.
    static_cast<void>(CloseDevice());
    static_cast<void>(CloseElement());
}

// The old device is closed before the new one is tried, so a failed open leaves the wrapper with
// no device rather than with the previous one. The result of that close is dropped; the caller
// gets the error of the open alone.
MCIERROR MciWrapCLASS::OpenDevice(const FlagsCLASS& flags, mci::OpenParams* pParams)
{
    static_cast<void>(CloseDevice());
    return OpenDevice(flags, pParams, &m_deviceID);
}

// Touches no member: the caller owns the id it receives and closes it with the static CloseDevice.
// With a null pDeviceID the id can still be read from pParams->deviceId after a successful open.
MCIERROR MciWrapCLASS::OpenDevice(const FlagsCLASS& flags, mci::OpenParams* pParams, MCIDEVICEID* pDeviceID)
{
    if (pDeviceID != nullptr)
        *pDeviceID = MCI_NODEVICE;
    // No device exists yet to address, so the command goes to NO_DEVICE and the record says what
    // to open.
    const MCIERROR error = mci::SendCommand(mci::NO_DEVICE, mci::OPEN, Bits(flags), pParams);
    // A failed open keeps no id: closing it later could reach another device.
    if (error == MCI_NOERR && pParams != nullptr && pDeviceID != nullptr)
        *pDeviceID = pParams->deviceId;
    return error;
}

// Shared body of the OpenElement overloads. It needs OpenDevice first for the open to reach a
// particular device; without one, m_deviceID equals NO_DEVICE and the command goes out like a
// device open.
MCIERROR MciWrapCLASS::m_OpenElement(const FlagsCLASS& flags, mci::OpenParams* pParams)
{
    // This also resets m_elementID, even if the close itself fails, so the id is already
    // MCI_NODEVICE should the open below fail.
    static_cast<void>(CloseElement());
    const MCIERROR error = mci::SendCommand(m_deviceID, mci::OPEN, Bits(flags), pParams);
    if (error == MCI_NOERR && pParams != nullptr)
        m_elementID = pParams->deviceId;
    return error;
}

// The record types of these overloads convert to mci::OpenParams, which carries the returned
// deviceId, so one body can keep the id for all of them.
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, mci::OpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, mci::AnimOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, mci::DgvOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, mci::OvlyOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, mci::WaveOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}

// Closing with no device open counts as success, which lets OpenDevice and the destructor call it
// without asking first.
MCIERROR MciWrapCLASS::CloseDevice(const FlagsCLASS& flags, mci::Params* pParams)
{
    if (m_deviceID == MCI_NODEVICE)
        return MCI_NOERR;
    // The exchange hands the old id to the static overload and clears the member before the
    // command is sent. A close that fails is therefore not tried again by a later call or by the
    // destructor.
    return CloseDevice(std::exchange(m_deviceID, MCI_NODEVICE), flags, pParams);
}

// F_WAIT makes the call return only when the close is done, so the local record outlives its use.
MCIERROR MciWrapCLASS::CloseDevice()
{
    mci::Params params;
    return CloseDevice(FlagsCLASS(mci::F_WAIT), &params);
}

// Closes exactly the id given and leaves m_deviceID as it is. It is meant for ids from the static
// OpenDevice; passing GetDeviceID() here would leave the wrapper holding a closed id.
MCIERROR MciWrapCLASS::CloseDevice(MCIDEVICEID deviceID, const FlagsCLASS& flags, mci::Params* pParams)
{
    return mci::SendCommand(deviceID, mci::CLOSE, Bits(flags), pParams);
}

// Follows the same rule as CloseDevice: success when nothing is open, and the id is forgotten
// before the result is known. The device stays open, so another element can be opened on it.
MCIERROR MciWrapCLASS::CloseElement(const FlagsCLASS& flags, mci::Params* pParams)
{
    if (m_elementID == MCI_NODEVICE)
        return MCI_NOERR;
    return mci::SendCommand(std::exchange(m_elementID, MCI_NODEVICE), mci::CLOSE, Bits(flags), pParams);
}

MCIERROR MciWrapCLASS::CloseElement()
{
    mci::Params params;
    return CloseElement(FlagsCLASS(mci::F_WAIT), &params);
}

// Like the other commands sent through SendElement, this does not check that an element is open.
// Without one the target is MCI_NODEVICE, and the caller sees whatever error code comes back.
MCIERROR MciWrapCLASS::Load(const FlagsCLASS& flags, mci::LoadParams* pParams) { return SendElement(mci::LOAD, flags, pParams); }

MCIERROR MciWrapCLASS::Play(const FlagsCLASS& flags, mci::PlayParams* pParams) { return SendElement(mci::PLAY, flags, pParams); }
MCIERROR MciWrapCLASS::Play(const FlagsCLASS& flags, mci::AnimPlayParams* pParams)
{
    return SendElement(mci::PLAY, flags, pParams);
}
MCIERROR MciWrapCLASS::Play(const FlagsCLASS& flags, mci::DgvPlayParams* pParams)
{
    return SendElement(mci::PLAY, flags, pParams);
}

MCIERROR MciWrapCLASS::Stop(const FlagsCLASS& flags, mci::Params* pParams) { return SendElement(mci::STOP, flags, pParams); }
MCIERROR MciWrapCLASS::Pause(const FlagsCLASS& flags, mci::Params* pParams) { return SendElement(mci::PAUSE, flags, pParams); }
MCIERROR MciWrapCLASS::Resume(const FlagsCLASS& flags, mci::Params* pParams) { return SendElement(mci::RESUME, flags, pParams); }

MCIERROR MciWrapCLASS::Freeze(const FlagsCLASS& flags, mci::Params* pParams) { return SendElement(mci::FREEZE, flags, pParams); }
// The rectangle in this record, and in those of the other Freeze and Unfreeze overloads, goes out
// as the caller filled it, without the conversion m_SendRect makes.
MCIERROR MciWrapCLASS::Freeze(const FlagsCLASS& flags, mci::DgvRectParams* pParams)
{
    return SendElement(mci::FREEZE, flags, pParams);
}
MCIERROR MciWrapCLASS::Freeze(const FlagsCLASS& flags, mci::OvlyRectParams* pParams)
{
    return SendElement(mci::FREEZE, flags, pParams);
}

MCIERROR MciWrapCLASS::Unfreeze(const FlagsCLASS& flags, mci::Params* pParams)
{
    return SendElement(mci::UNFREEZE, flags, pParams);
}
MCIERROR MciWrapCLASS::Unfreeze(const FlagsCLASS& flags, mci::DgvRectParams* pParams)
{
    return SendElement(mci::UNFREEZE, flags, pParams);
}
MCIERROR MciWrapCLASS::Unfreeze(const FlagsCLASS& flags, mci::OvlyRectParams* pParams)
{
    return SendElement(mci::UNFREEZE, flags, pParams);
}

MCIERROR MciWrapCLASS::Cue(const FlagsCLASS& flags, mci::CueParams* pParams) { return SendElement(mci::CUE, flags, pParams); }
MCIERROR MciWrapCLASS::Cue(const FlagsCLASS& flags, mci::DgvCueParams* pParams) { return SendElement(mci::CUE, flags, pParams); }
MCIERROR MciWrapCLASS::Cue(const FlagsCLASS& flags, mci::WaveCueParams* pParams) { return SendElement(mci::CUE, flags, pParams); }

MCIERROR MciWrapCLASS::Seek(const FlagsCLASS& flags, mci::SeekParams* pParams) { return SendElement(mci::SEEK, flags, pParams); }

MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, mci::StepParams* pParams) { return SendElement(mci::STEP, flags, pParams); }
MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, mci::AnimStepParams* pParams)
{
    return SendElement(mci::STEP, flags, pParams);
}
MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, mci::DgvStepParams* pParams)
{
    return SendElement(mci::STEP, flags, pParams);
}
MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, mci::VdStepParams* pParams) { return SendElement(mci::STEP, flags, pParams); }

MCIERROR MciWrapCLASS::SetAudio(const FlagsCLASS& flags, mci::SetAudioParams* pParams)
{
    return SendElement(mci::SETAUDIO, flags, pParams);
}

MCIERROR MciWrapCLASS::Realize(const FlagsCLASS& flags, mci::Params* pParams)
{
    return SendElement(mci::REALIZE, flags, pParams);
}

// Sends a rectangle command whose record the caller fills with corners while the device takes a
// size. For {10, 20, 110, 220} the device gets (10, 20, 100, 200), and afterwards the record reads
// {10, 20, 110, 220} again if the device left it alone.
MCIERROR MciWrapCLASS::m_SendRect(DWORD dwCommand, const FlagsCLASS& flags, mci::RectParams* pParams)
{
    // Without F_RECT the command carries no rectangle, so the record's field is left untouched in
    // both directions.
    const Boolean fRect = pParams != nullptr && (Bits(flags) & mci::F_RECT) != 0;
    if (fRect)
        pParams->rect = RectToMci(pParams->rect);
    const MCIERROR error = SendElement(dwCommand, flags, pParams);
    // Done on an error too; otherwise the caller would find a width and height where it had put
    // right and bottom, and a second try with the same record would convert them again.
    if (fRect)
        pParams->rect = MciToRect(pParams->rect);
    return error;
}

// This form has no rectangle to convert, so it bypasses m_SendRect.
MCIERROR MciWrapCLASS::Update(const FlagsCLASS& flags, mci::Params* pParams) { return SendElement(mci::UPDATE, flags, pParams); }
MCIERROR MciWrapCLASS::Update(const FlagsCLASS& flags, mci::AnimRectParams* pParams)
{
    return m_SendRect(mci::UPDATE, flags, pParams);
}
MCIERROR MciWrapCLASS::Update(const FlagsCLASS& flags, mci::DgvRectParams* pParams)
{
    return m_SendRect(mci::UPDATE, flags, pParams);
}

MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, mci::AnimRectParams* pParams) { return m_SendRect(mci::PUT, flags, pParams); }
MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, mci::DgvRectParams* pParams) { return m_SendRect(mci::PUT, flags, pParams); }
// This record and the plain RectParams below go out unconverted, even with F_RECT: {10, 20, 110,
// 220} reaches the device as those four numbers.
MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, mci::OvlyRectParams* pParams) { return SendElement(mci::PUT, flags, pParams); }
MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, mci::RectParams* pParams) { return SendElement(mci::PUT, flags, pParams); }

// Shared body of the Where overloads. The device answers with a size, so (10, 20, 100, 200)
// becomes RectCLASS(10, 20, 110, 220). Only rcResult is converted; pParams->rect keeps the
// device's form, unlike after m_SendRect. A null pParams leaves rcResult alone even on success.
MCIERROR MciWrapCLASS::m_Where(const FlagsCLASS& flags, mci::RectParams* pParams, RectCLASS& rcResult)
{
    const MCIERROR error = SendElement(mci::WHERE, flags, pParams);
    // On an error the record holds nothing the device wrote.
    if (error == MCI_NOERR && pParams != nullptr) {
        const host::RECT rc = MciToRect(pParams->rect);
        rcResult.Set(rc.left, rc.top, rc.right, rc.bottom);
    }
    return error;
}

MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, mci::AnimRectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}
MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, mci::DgvRectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}
MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, mci::OvlyRectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}
MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, mci::RectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}

MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, mci::WindowParams* pParams)
{
    return SendElement(mci::WINDOW, flags, pParams);
}
MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, mci::AnimWindowParams* pParams)
{
    return SendElement(mci::WINDOW, flags, pParams);
}
MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, mci::DgvWindowParams* pParams)
{
    return SendElement(mci::WINDOW, flags, pParams);
}
MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, mci::OvlyWindowParams* pParams)
{
    return SendElement(mci::WINDOW, flags, pParams);
}

// m_Target is evaluated at each call, so the same Set reaches the device before OpenElement and
// the element after it.
MCIERROR MciWrapCLASS::Set(const FlagsCLASS& flags, mci::SetParams* pParams)
{
    return mci::SendCommand(m_Target(), mci::SET, Bits(flags), pParams);
}
MCIERROR MciWrapCLASS::Set(const FlagsCLASS& flags, mci::WaveSetParams* pParams)
{
    return mci::SendCommand(m_Target(), mci::SET, Bits(flags), pParams);
}
MCIERROR MciWrapCLASS::Set(const FlagsCLASS& flags, mci::DgvSetParams* pParams)
{
    return mci::SendCommand(m_Target(), mci::SET, Bits(flags), pParams);
}

// The caller names the wanted item in the record before the call. With a null pParams ulResult
// stays as it was even on success, so give it a start value.
MCIERROR MciWrapCLASS::Status(const FlagsCLASS& flags, mci::StatusParams* pParams, ULONG& ulResult)
{
    const MCIERROR error = mci::SendCommand(m_Target(), mci::STATUS, Bits(flags), pParams);
    // On an error the record's answer is not the device's.
    if (error == MCI_NOERR && pParams != nullptr)
        ulResult = pParams->returnValue;
    return error;
}

// Reaches the device even while an element is open, which Set and Status do not. It leaves the ids
// alone: mci::CLOSE sent this way would keep m_deviceID set, and the destructor would close it a
// second time.
MCIERROR MciWrapCLASS::SendDevice(DWORD dwCommand, const FlagsCLASS& flags, mci::Params* pParams)
{
    return mci::SendCommand(m_deviceID, dwCommand, Bits(flags), pParams);
}

// The common path of the element commands, open to callers for commands without a method of their
// own. Rectangles are not converted here, so a caller sending mci::PUT directly supplies the form
// the device expects.
MCIERROR MciWrapCLASS::SendElement(DWORD dwCommand, const FlagsCLASS& flags, mci::Params* pParams)
{
    return mci::SendCommand(m_elementID, dwCommand, Bits(flags), pParams);
}

host::RECT MciWrapCLASS::RectToMci(const host::RECT& rc)
{
    // The subtraction is done in 64 bits because the span of two 32-bit values may not fit in 32.
    // With left -1 and right 2147483647 the width is 2147483648, which the cast below wraps to
    // -2147483648; MciToRect's wrapping sum turns that back into 2147483647.
    const LLONG llWidth = std::llabs(LLONG{rc.right} - rc.left);
    const LLONG llHeight = std::llabs(LLONG{rc.bottom} - rc.top);
    return {rc.left, rc.top, static_cast<LONG>(llWidth), static_cast<LONG>(llHeight)};
}

// On entry the right and bottom fields hold width and height: (10, 20, 100, 200) gives {10, 20,
// 110, 220}.
host::RECT MciWrapCLASS::MciToRect(const host::RECT& rc)
{
    // Wraps like the platform's 32-bit sum for extreme values, without overflow.
    return {rc.left, rc.top, static_cast<LONG>(static_cast<ULONG>(rc.left) + static_cast<ULONG>(rc.right)),
            static_cast<LONG>(static_cast<ULONG>(rc.top) + static_cast<ULONG>(rc.bottom))};
}

// The error code does not tell which command failed, so the caller passes that too. MCI_NOERR
// shows nothing, so a command's result can be handed over without testing it first.
void MciWrapCLASS::ShowError(MCIERROR error, DWORD dwCommand)
{
    if (error == MCI_NOERR)
        return;
    // Zero-filled, so the message ends after the command's name if no text is written.
    std::array<CHAR, ulMAX_MCI_STRING> szText{};
    Check(mci::ErrorText(error, szText.data(), szText.size()), "ErrorText(error)");
    StrCLASS strMessage;
    static_cast<void>(strMessage.Format("%s \n\n%s", NameOf(dwCommand), szText.data()));
    qfMessageBox(strMessage, dwSTOP_ICON);
}

// Drives the video device through its commands on "MCITEST.AVI", then plays
// "MCITEST.WAV" on the wave device (both in the current folder); the
// sequencer must answer as a device this machine lacks.
Boolean MciWrapCLASS::Test()
{
    SelfCheckCLASS      check;
    const MilliSecCLASS msWAIT(1000);
    {
        // The block's end destroys wrap, which closes what a failed check left open before the
        // next block opens its device.
        MciWrapCLASS wrap;
        check(wrap.GetDeviceID() == MCI_NODEVICE && wrap.GetElementID() == MCI_NODEVICE, "both ids start empty");
        mci::OpenParams open;
        open.deviceType = "avivideo";
        check(wrap.OpenDevice(FlagsCLASS(mci::F_OPEN_TYPE | mci::F_WAIT), &open) == MCI_NOERR, "open avivideo");
        check(wrap.GetDeviceID() != MCI_NODEVICE && !wrap.HasElement(), "device open, no element");
        mci::DgvOpenParams element;
        element.elementName = "MCITEST.AVI";
        check(wrap.OpenElement(FlagsCLASS(mci::F_OPEN_ELEMENT | mci::F_WAIT), &element) == MCI_NOERR, "open MCITEST.AVI");
        check(wrap.HasElement(), "element open");
        mci::Params        plain;
        mci::DgvPlayParams play;
        // Without F_WAIT the call returns while the video runs; the wait below gives it time to
        // play before the stop.
        check(wrap.Play(FlagsCLASS(), &play) == MCI_NOERR, "play");
        qfWait(msWAIT);
        check(wrap.Stop(FlagsCLASS(mci::F_WAIT), &plain) == MCI_NOERR, "stop");
        check(wrap.Play(FlagsCLASS(), &play) == MCI_NOERR, "play again");
        check(wrap.Pause(FlagsCLASS(mci::F_WAIT), &plain) == MCI_NOERR, "pause");
        check(wrap.Resume(FlagsCLASS(mci::F_WAIT), &plain) == MCI_NOERR, "resume");
        qfWait(msWAIT);
        mci::DgvCueParams cue;
        check(wrap.Cue(FlagsCLASS(mci::F_WAIT), &cue) == MCI_NOERR, "cue");
        mci::SeekParams seek;
        check(wrap.Seek(FlagsCLASS(mci::F_SEEK_TO_START | mci::F_WAIT), &seek) == MCI_NOERR, "seek");
        mci::DgvStepParams step;
        check(wrap.Step(FlagsCLASS(mci::F_WAIT), &step) == MCI_NOERR, "step");
        check(wrap.Realize(FlagsCLASS(mci::F_WAIT), &plain) == MCI_NOERR, "realize");
        mci::DgvRectParams put;
        // Width 100 and height 200 differ, as do left and top, so a mixed-up field would show in
        // the comparison below.
        put.rect = {10, 20, 110, 220};
        check(wrap.Put(FlagsCLASS(mci::F_RECT | mci::F_WAIT), &put) == MCI_NOERR, "put");
        // A fresh record, so that the answer comes from the device and not from what Put left
        // behind.
        mci::DgvRectParams where;
        RectCLASS          rcWhere;
        check(wrap.Where(FlagsCLASS(mci::F_WAIT), &where, rcWhere) == MCI_NOERR, "where");
        check(rcWhere == RectCLASS(10, 20, 110, 220), "where answers what put set");
        mci::StatusParams status;
        status.item = mci::ITEM_READY;
        ULONG ulReady = 0;
        check(wrap.Status(FlagsCLASS(mci::F_STATUS_ITEM | mci::F_WAIT), &status, ulReady) == MCI_NOERR && ulReady == TRUE,
              "status ready");
        // The element goes first because it was opened on the device. If its close fails, the &&
        // skips CloseDevice and the destructor closes the device.
        check(wrap.CloseElement() == MCI_NOERR && wrap.CloseDevice() == MCI_NOERR, "close");
        check(wrap.GetDeviceID() == MCI_NODEVICE, "device cleared");
    }
    {
        MciWrapCLASS    wrap;
        mci::OpenParams open;
        open.deviceType = "waveaudio";
        check(wrap.OpenDevice(FlagsCLASS(mci::F_OPEN_TYPE | mci::F_WAIT), &open) == MCI_NOERR, "open waveaudio");
        mci::WaveOpenParams element;
        element.elementName = "MCITEST.WAV";
        check(wrap.OpenElement(FlagsCLASS(mci::F_OPEN_ELEMENT | mci::F_WAIT), &element) == MCI_NOERR, "open MCITEST.WAV");
        mci::PlayParams play;
        // Started without F_WAIT, since a waiting play would be over before the mode is asked
        // below.
        check(wrap.Play(FlagsCLASS(), &play) == MCI_NOERR, "play the wave");
        mci::StatusParams status;
        status.item = mci::ITEM_MODE;
        ULONG ulMode = 0;
        check(wrap.Status(FlagsCLASS(mci::F_STATUS_ITEM), &status, ulMode) == MCI_NOERR && ulMode == mci::MODE_PLAYING,
              "the wave plays");
        check(wrap.CloseElement() == MCI_NOERR && wrap.CloseDevice() == MCI_NOERR, "close the wave");
    }
    {
        MciWrapCLASS    wrap;
        mci::OpenParams open;
        open.deviceType = "sequencer";
        // Names the file in the device open itself, a one-step open whose id would go to
        // m_deviceID, with no element id.
        open.elementName = "MCITEST.MID";
        check(wrap.OpenDevice(FlagsCLASS(mci::F_OPEN_TYPE | mci::F_OPEN_ELEMENT), &open) == mci::ERR_DEVICE_NOT_INSTALLED,
              "no sequencer here");
        // Confirms that the failed open left no id for the destructor to close.
        check(wrap.GetDeviceID() == MCI_NODEVICE, "no sequencer id");
    }
    return check.Ok();
}
