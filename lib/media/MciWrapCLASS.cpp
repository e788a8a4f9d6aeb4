#include "lib/media/MciWrapCLASS.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/StopWatchCLASS.h"
#include "lib/core/StrCLASS.h"

namespace {

using namespace host::mci;

constexpr ULONG ulMAX_MCI_STRING = 128;
constexpr DWORD dwSTOP_ICON = 16;

struct CommandName {
    DWORD       dwCommand;
    const CHAR* pszName;
};

constexpr std::array<CommandName, 17> COMMAND_NAMES{{
    {OPEN, "MCI_OPEN"},
    {CLOSE, "MCI_CLOSE"},
    {LOAD, "MCI_LOAD"},
    {PLAY, "MCI_PLAY"},
    {STOP, "MCI_STOP"},
    {PAUSE, "MCI_PAUSE"},
    {RESUME, "MCI_RESUME"},
    {FREEZE, "MCI_FREEZE"},
    {UNFREEZE, "MCI_UNFREEZE"},
    {CUE, "MCI_CUE"},
    {SEEK, "MCI_SEEK"},
    {STEP, "MCI_STEP"},
    {REALIZE, "MCI_REALIZE"},
    {UPDATE, "MCI_UPDATE"},
    {PUT, "MCI_PUT"},
    {WHERE, "MCI_WHERE"},
    {WINDOW, "MCI_WINDOW"},
}};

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
    static_cast<void>(CloseDevice());
    static_cast<void>(CloseElement());
}

MCIERROR MciWrapCLASS::OpenDevice(const FlagsCLASS& flags, OpenParams* pParams)
{
    static_cast<void>(CloseDevice());
    return OpenDevice(flags, pParams, &m_deviceID);
}

MCIERROR MciWrapCLASS::OpenDevice(const FlagsCLASS& flags, OpenParams* pParams, MCIDEVICEID* pDeviceID)
{
    if (pDeviceID != nullptr)
        *pDeviceID = MCI_NODEVICE;
    const MCIERROR error = SendCommand(NO_DEVICE, OPEN, Bits(flags), pParams);
    // A failed open keeps no id: closing it later could reach another device.
    if (error == MCI_NOERR && pParams != nullptr && pDeviceID != nullptr)
        *pDeviceID = pParams->deviceId;
    return error;
}

MCIERROR MciWrapCLASS::m_OpenElement(const FlagsCLASS& flags, OpenParams* pParams)
{
    static_cast<void>(CloseElement());
    const MCIERROR error = SendCommand(m_deviceID, OPEN, Bits(flags), pParams);
    if (error == MCI_NOERR && pParams != nullptr)
        m_elementID = pParams->deviceId;
    return error;
}

MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, OpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, AnimOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, DgvOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, OvlyOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}
MCIERROR MciWrapCLASS::OpenElement(const FlagsCLASS& flags, WaveOpenParams* pParams)
{
    return m_OpenElement(flags, pParams);
}

MCIERROR MciWrapCLASS::CloseDevice(const FlagsCLASS& flags, Params* pParams)
{
    if (m_deviceID == MCI_NODEVICE)
        return MCI_NOERR;
    return CloseDevice(std::exchange(m_deviceID, MCI_NODEVICE), flags, pParams);
}

MCIERROR MciWrapCLASS::CloseDevice()
{
    Params params;
    return CloseDevice(FlagsCLASS(F_WAIT), &params);
}

MCIERROR MciWrapCLASS::CloseDevice(MCIDEVICEID deviceID, const FlagsCLASS& flags, Params* pParams)
{
    return SendCommand(deviceID, CLOSE, Bits(flags), pParams);
}

MCIERROR MciWrapCLASS::CloseElement(const FlagsCLASS& flags, Params* pParams)
{
    if (m_elementID == MCI_NODEVICE)
        return MCI_NOERR;
    return SendCommand(std::exchange(m_elementID, MCI_NODEVICE), CLOSE, Bits(flags), pParams);
}

MCIERROR MciWrapCLASS::CloseElement()
{
    Params params;
    return CloseElement(FlagsCLASS(F_WAIT), &params);
}

MCIERROR MciWrapCLASS::Load(const FlagsCLASS& flags, LoadParams* pParams) { return SendElement(LOAD, flags, pParams); }

MCIERROR MciWrapCLASS::Play(const FlagsCLASS& flags, PlayParams* pParams) { return SendElement(PLAY, flags, pParams); }
MCIERROR MciWrapCLASS::Play(const FlagsCLASS& flags, AnimPlayParams* pParams)
{
    return SendElement(PLAY, flags, pParams);
}
MCIERROR MciWrapCLASS::Play(const FlagsCLASS& flags, DgvPlayParams* pParams)
{
    return SendElement(PLAY, flags, pParams);
}

MCIERROR MciWrapCLASS::Stop(const FlagsCLASS& flags, Params* pParams) { return SendElement(STOP, flags, pParams); }
MCIERROR MciWrapCLASS::Pause(const FlagsCLASS& flags, Params* pParams) { return SendElement(PAUSE, flags, pParams); }
MCIERROR MciWrapCLASS::Resume(const FlagsCLASS& flags, Params* pParams) { return SendElement(RESUME, flags, pParams); }

MCIERROR MciWrapCLASS::Freeze(const FlagsCLASS& flags, Params* pParams) { return SendElement(FREEZE, flags, pParams); }
MCIERROR MciWrapCLASS::Freeze(const FlagsCLASS& flags, DgvRectParams* pParams)
{
    return SendElement(FREEZE, flags, pParams);
}
MCIERROR MciWrapCLASS::Freeze(const FlagsCLASS& flags, OvlyRectParams* pParams)
{
    return SendElement(FREEZE, flags, pParams);
}

MCIERROR MciWrapCLASS::Unfreeze(const FlagsCLASS& flags, Params* pParams)
{
    return SendElement(UNFREEZE, flags, pParams);
}
MCIERROR MciWrapCLASS::Unfreeze(const FlagsCLASS& flags, DgvRectParams* pParams)
{
    return SendElement(UNFREEZE, flags, pParams);
}
MCIERROR MciWrapCLASS::Unfreeze(const FlagsCLASS& flags, OvlyRectParams* pParams)
{
    return SendElement(UNFREEZE, flags, pParams);
}

MCIERROR MciWrapCLASS::Cue(const FlagsCLASS& flags, CueParams* pParams) { return SendElement(CUE, flags, pParams); }
MCIERROR MciWrapCLASS::Cue(const FlagsCLASS& flags, DgvCueParams* pParams) { return SendElement(CUE, flags, pParams); }
MCIERROR MciWrapCLASS::Cue(const FlagsCLASS& flags, WaveCueParams* pParams) { return SendElement(CUE, flags, pParams); }

MCIERROR MciWrapCLASS::Seek(const FlagsCLASS& flags, SeekParams* pParams) { return SendElement(SEEK, flags, pParams); }

MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, StepParams* pParams) { return SendElement(STEP, flags, pParams); }
MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, AnimStepParams* pParams)
{
    return SendElement(STEP, flags, pParams);
}
MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, DgvStepParams* pParams)
{
    return SendElement(STEP, flags, pParams);
}
MCIERROR MciWrapCLASS::Step(const FlagsCLASS& flags, VdStepParams* pParams) { return SendElement(STEP, flags, pParams); }

MCIERROR MciWrapCLASS::SetAudio(const FlagsCLASS& flags, SetAudioParams* pParams)
{
    return SendElement(SETAUDIO, flags, pParams);
}

MCIERROR MciWrapCLASS::Realize(const FlagsCLASS& flags, Params* pParams)
{
    return SendElement(REALIZE, flags, pParams);
}

MCIERROR MciWrapCLASS::m_SendRect(DWORD dwCommand, const FlagsCLASS& flags, RectParams* pParams)
{
    const Boolean fRect = pParams != nullptr && (Bits(flags) & F_RECT) != 0;
    if (fRect)
        pParams->rect = RectToMci(pParams->rect);
    const MCIERROR error = SendElement(dwCommand, flags, pParams);
    if (fRect)
        pParams->rect = MciToRect(pParams->rect);
    return error;
}

MCIERROR MciWrapCLASS::Update(const FlagsCLASS& flags, Params* pParams) { return SendElement(UPDATE, flags, pParams); }
MCIERROR MciWrapCLASS::Update(const FlagsCLASS& flags, AnimRectParams* pParams)
{
    return m_SendRect(UPDATE, flags, pParams);
}
MCIERROR MciWrapCLASS::Update(const FlagsCLASS& flags, DgvRectParams* pParams)
{
    return m_SendRect(UPDATE, flags, pParams);
}

MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, AnimRectParams* pParams) { return m_SendRect(PUT, flags, pParams); }
MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, DgvRectParams* pParams) { return m_SendRect(PUT, flags, pParams); }
MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, OvlyRectParams* pParams) { return SendElement(PUT, flags, pParams); }
MCIERROR MciWrapCLASS::Put(const FlagsCLASS& flags, RectParams* pParams) { return SendElement(PUT, flags, pParams); }

MCIERROR MciWrapCLASS::m_Where(const FlagsCLASS& flags, RectParams* pParams, RectCLASS& rcResult)
{
    const MCIERROR error = SendElement(WHERE, flags, pParams);
    // On an error the record holds nothing the device wrote.
    if (error == MCI_NOERR && pParams != nullptr) {
        const host::RECT rc = MciToRect(pParams->rect);
        rcResult.Set(rc.left, rc.top, rc.right, rc.bottom);
    }
    return error;
}

MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, AnimRectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}
MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, DgvRectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}
MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, OvlyRectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}
MCIERROR MciWrapCLASS::Where(const FlagsCLASS& flags, RectParams* pParams, RectCLASS& rcResult)
{
    return m_Where(flags, pParams, rcResult);
}

MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, WindowParams* pParams)
{
    return SendElement(WINDOW, flags, pParams);
}
MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, AnimWindowParams* pParams)
{
    return SendElement(WINDOW, flags, pParams);
}
MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, DgvWindowParams* pParams)
{
    return SendElement(WINDOW, flags, pParams);
}
MCIERROR MciWrapCLASS::Window(const FlagsCLASS& flags, OvlyWindowParams* pParams)
{
    return SendElement(WINDOW, flags, pParams);
}

MCIERROR MciWrapCLASS::Set(const FlagsCLASS& flags, SetParams* pParams)
{
    return SendCommand(m_Target(), SET, Bits(flags), pParams);
}
MCIERROR MciWrapCLASS::Set(const FlagsCLASS& flags, WaveSetParams* pParams)
{
    return SendCommand(m_Target(), SET, Bits(flags), pParams);
}
MCIERROR MciWrapCLASS::Set(const FlagsCLASS& flags, DgvSetParams* pParams)
{
    return SendCommand(m_Target(), SET, Bits(flags), pParams);
}

MCIERROR MciWrapCLASS::Status(const FlagsCLASS& flags, StatusParams* pParams, ULONG& ulResult)
{
    const MCIERROR error = SendCommand(m_Target(), STATUS, Bits(flags), pParams);
    // On an error the record's answer is not the device's.
    if (error == MCI_NOERR && pParams != nullptr)
        ulResult = pParams->returnValue;
    return error;
}

MCIERROR MciWrapCLASS::SendDevice(DWORD dwCommand, const FlagsCLASS& flags, Params* pParams)
{
    return SendCommand(m_deviceID, dwCommand, Bits(flags), pParams);
}

MCIERROR MciWrapCLASS::SendElement(DWORD dwCommand, const FlagsCLASS& flags, Params* pParams)
{
    return SendCommand(m_elementID, dwCommand, Bits(flags), pParams);
}

host::RECT MciWrapCLASS::RectToMci(const host::RECT& rc)
{
    const LLONG llWidth = std::llabs(LLONG{rc.right} - rc.left);
    const LLONG llHeight = std::llabs(LLONG{rc.bottom} - rc.top);
    return {rc.left, rc.top, static_cast<LONG>(llWidth), static_cast<LONG>(llHeight)};
}

host::RECT MciWrapCLASS::MciToRect(const host::RECT& rc)
{
    // Wraps like the platform's 32-bit sum for extreme values, without overflow.
    return {rc.left, rc.top, static_cast<LONG>(static_cast<ULONG>(rc.left) + static_cast<ULONG>(rc.right)),
            static_cast<LONG>(static_cast<ULONG>(rc.top) + static_cast<ULONG>(rc.bottom))};
}

void MciWrapCLASS::ShowError(MCIERROR error, DWORD dwCommand)
{
    if (error == MCI_NOERR)
        return;
    std::array<CHAR, ulMAX_MCI_STRING> szText{};
    Check(ErrorText(error, szText.data(), szText.size()), "ErrorText(error)");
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
        MciWrapCLASS wrap;
        check(wrap.GetDeviceID() == MCI_NODEVICE && wrap.GetElementID() == MCI_NODEVICE, "both ids start empty");
        OpenParams open;
        open.deviceType = "avivideo";
        check(wrap.OpenDevice(FlagsCLASS(F_OPEN_TYPE | F_WAIT), &open) == MCI_NOERR, "open avivideo");
        check(wrap.GetDeviceID() != MCI_NODEVICE && !wrap.HasElement(), "device open, no element");
        DgvOpenParams element;
        element.elementName = "MCITEST.AVI";
        check(wrap.OpenElement(FlagsCLASS(F_OPEN_ELEMENT | F_WAIT), &element) == MCI_NOERR, "open MCITEST.AVI");
        check(wrap.HasElement(), "element open");
        Params        plain;
        DgvPlayParams play;
        check(wrap.Play(FlagsCLASS(), &play) == MCI_NOERR, "play");
        qfWait(msWAIT);
        check(wrap.Stop(FlagsCLASS(F_WAIT), &plain) == MCI_NOERR, "stop");
        check(wrap.Play(FlagsCLASS(), &play) == MCI_NOERR, "play again");
        check(wrap.Pause(FlagsCLASS(F_WAIT), &plain) == MCI_NOERR, "pause");
        check(wrap.Resume(FlagsCLASS(F_WAIT), &plain) == MCI_NOERR, "resume");
        qfWait(msWAIT);
        DgvCueParams cue;
        check(wrap.Cue(FlagsCLASS(F_WAIT), &cue) == MCI_NOERR, "cue");
        SeekParams seek;
        check(wrap.Seek(FlagsCLASS(F_SEEK_TO_START | F_WAIT), &seek) == MCI_NOERR, "seek");
        DgvStepParams step;
        check(wrap.Step(FlagsCLASS(F_WAIT), &step) == MCI_NOERR, "step");
        check(wrap.Realize(FlagsCLASS(F_WAIT), &plain) == MCI_NOERR, "realize");
        DgvRectParams put;
        put.rect = {10, 20, 110, 220};
        check(wrap.Put(FlagsCLASS(F_RECT | F_WAIT), &put) == MCI_NOERR, "put");
        DgvRectParams where;
        RectCLASS     rcWhere;
        check(wrap.Where(FlagsCLASS(F_WAIT), &where, rcWhere) == MCI_NOERR, "where");
        check(rcWhere == RectCLASS(10, 20, 110, 220), "where answers what put set");
        StatusParams status;
        status.item = ITEM_READY;
        ULONG ulReady = 0;
        check(wrap.Status(FlagsCLASS(F_STATUS_ITEM | F_WAIT), &status, ulReady) == MCI_NOERR && ulReady == TRUE,
              "status ready");
        check(wrap.CloseElement() == MCI_NOERR && wrap.CloseDevice() == MCI_NOERR, "close");
        check(wrap.GetDeviceID() == MCI_NODEVICE, "device cleared");
    }
    {
        MciWrapCLASS wrap;
        OpenParams   open;
        open.deviceType = "waveaudio";
        check(wrap.OpenDevice(FlagsCLASS(F_OPEN_TYPE | F_WAIT), &open) == MCI_NOERR, "open waveaudio");
        WaveOpenParams element;
        element.elementName = "MCITEST.WAV";
        check(wrap.OpenElement(FlagsCLASS(F_OPEN_ELEMENT | F_WAIT), &element) == MCI_NOERR, "open MCITEST.WAV");
        PlayParams play;
        check(wrap.Play(FlagsCLASS(), &play) == MCI_NOERR, "play the wave");
        StatusParams status;
        status.item = ITEM_MODE;
        ULONG ulMode = 0;
        check(wrap.Status(FlagsCLASS(F_STATUS_ITEM), &status, ulMode) == MCI_NOERR && ulMode == MODE_PLAYING,
              "the wave plays");
        check(wrap.CloseElement() == MCI_NOERR && wrap.CloseDevice() == MCI_NOERR, "close the wave");
    }
    {
        MciWrapCLASS wrap;
        OpenParams   open;
        open.deviceType = "sequencer";
        open.elementName = "MCITEST.MID";
        check(wrap.OpenDevice(FlagsCLASS(F_OPEN_TYPE | F_OPEN_ELEMENT), &open) == ERR_DEVICE_NOT_INSTALLED,
              "no sequencer here");
        check(wrap.GetDeviceID() == MCI_NODEVICE, "no sequencer id");
    }
    return check.Ok();
}
