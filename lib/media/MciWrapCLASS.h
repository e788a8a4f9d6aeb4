#pragma once

#include "host/movie/Mci.h"
#include "lib/containers/BitCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"

using MCIERROR = DWORD;
using MCIDEVICEID = host::mci::DeviceId;

inline constexpr MCIERROR    MCI_NOERR = 0;
inline constexpr MCIDEVICEID MCI_NODEVICE = host::mci::NO_DEVICE;

// One media control device and, optionally, one element (a file) opened on
// it. Each command goes to the element or the device with its flags and
// parameter record passed through; the answer is the device's error code
// unchanged. Owns both ids and closes them when destroyed. Main thread only.
class MciWrapCLASS : public RootCLASS {
public:
    using FlagsCLASS = BitCLASS<32>;

    MciWrapCLASS() = default;
    MciWrapCLASS(const MciWrapCLASS&) = delete;
    MciWrapCLASS& operator=(const MciWrapCLASS&) = delete;

    Boolean Test() override;
    virtual ~MciWrapCLASS();

    // Opening and closing. A failed open leaves the id at MCI_NODEVICE; the
    // class-level open writes the id through pDeviceID when it is not null.
    MCIERROR        OpenDevice(const FlagsCLASS& flags, host::mci::OpenParams* pParams);
    static MCIERROR OpenDevice(const FlagsCLASS& flags, host::mci::OpenParams* pParams, MCIDEVICEID* pDeviceID);
    MCIERROR        OpenElement(const FlagsCLASS& flags, host::mci::OpenParams* pParams);
    MCIERROR        OpenElement(const FlagsCLASS& flags, host::mci::AnimOpenParams* pParams);
    MCIERROR        OpenElement(const FlagsCLASS& flags, host::mci::DgvOpenParams* pParams);
    MCIERROR        OpenElement(const FlagsCLASS& flags, host::mci::OvlyOpenParams* pParams);
    MCIERROR        OpenElement(const FlagsCLASS& flags, host::mci::WaveOpenParams* pParams);
    MCIERROR        CloseDevice(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR        CloseDevice();
    static MCIERROR CloseDevice(MCIDEVICEID deviceID, const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR        CloseElement(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR        CloseElement();
    Boolean         HasElement() const { return m_elementID != MCI_NODEVICE; }

    MCIDEVICEID GetDeviceID() const { return m_deviceID; }
    MCIDEVICEID GetElementID() const { return m_elementID; }

    // Commands to the element.
    MCIERROR Load(const FlagsCLASS& flags, host::mci::LoadParams* pParams);
    MCIERROR Play(const FlagsCLASS& flags, host::mci::PlayParams* pParams);
    MCIERROR Play(const FlagsCLASS& flags, host::mci::AnimPlayParams* pParams);
    MCIERROR Play(const FlagsCLASS& flags, host::mci::DgvPlayParams* pParams);
    MCIERROR Stop(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR Pause(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR Resume(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR Freeze(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR Freeze(const FlagsCLASS& flags, host::mci::DgvRectParams* pParams);
    MCIERROR Freeze(const FlagsCLASS& flags, host::mci::OvlyRectParams* pParams);
    MCIERROR Unfreeze(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR Unfreeze(const FlagsCLASS& flags, host::mci::DgvRectParams* pParams);
    MCIERROR Unfreeze(const FlagsCLASS& flags, host::mci::OvlyRectParams* pParams);
    MCIERROR Cue(const FlagsCLASS& flags, host::mci::CueParams* pParams);
    MCIERROR Cue(const FlagsCLASS& flags, host::mci::DgvCueParams* pParams);
    MCIERROR Cue(const FlagsCLASS& flags, host::mci::WaveCueParams* pParams);
    MCIERROR Seek(const FlagsCLASS& flags, host::mci::SeekParams* pParams);
    MCIERROR Step(const FlagsCLASS& flags, host::mci::StepParams* pParams);
    MCIERROR Step(const FlagsCLASS& flags, host::mci::AnimStepParams* pParams);
    MCIERROR Step(const FlagsCLASS& flags, host::mci::DgvStepParams* pParams);
    MCIERROR Step(const FlagsCLASS& flags, host::mci::VdStepParams* pParams);
    MCIERROR SetAudio(const FlagsCLASS& flags, host::mci::SetAudioParams* pParams);
    MCIERROR Realize(const FlagsCLASS& flags, host::mci::Params* pParams);
    // The animation and digital-video forms of Update and Put send the
    // rectangle as (left, top, width, height) when the flags carry
    // host::mci::F_RECT, and hand it back normalised.
    MCIERROR Update(const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR Update(const FlagsCLASS& flags, host::mci::AnimRectParams* pParams);
    MCIERROR Update(const FlagsCLASS& flags, host::mci::DgvRectParams* pParams);
    MCIERROR Put(const FlagsCLASS& flags, host::mci::AnimRectParams* pParams);
    MCIERROR Put(const FlagsCLASS& flags, host::mci::DgvRectParams* pParams);
    MCIERROR Put(const FlagsCLASS& flags, host::mci::OvlyRectParams* pParams);
    MCIERROR Put(const FlagsCLASS& flags, host::mci::RectParams* pParams);
    // rcResult receives the device's rectangle; it is left alone on an error.
    MCIERROR Where(const FlagsCLASS& flags, host::mci::AnimRectParams* pParams, RectCLASS& rcResult);
    MCIERROR Where(const FlagsCLASS& flags, host::mci::DgvRectParams* pParams, RectCLASS& rcResult);
    MCIERROR Where(const FlagsCLASS& flags, host::mci::OvlyRectParams* pParams, RectCLASS& rcResult);
    MCIERROR Where(const FlagsCLASS& flags, host::mci::RectParams* pParams, RectCLASS& rcResult);
    MCIERROR Window(const FlagsCLASS& flags, host::mci::WindowParams* pParams);
    MCIERROR Window(const FlagsCLASS& flags, host::mci::AnimWindowParams* pParams);
    MCIERROR Window(const FlagsCLASS& flags, host::mci::DgvWindowParams* pParams);
    MCIERROR Window(const FlagsCLASS& flags, host::mci::OvlyWindowParams* pParams);

    // Commands to the element when one is open, otherwise to the device.
    MCIERROR Set(const FlagsCLASS& flags, host::mci::SetParams* pParams);
    MCIERROR Set(const FlagsCLASS& flags, host::mci::WaveSetParams* pParams);
    MCIERROR Set(const FlagsCLASS& flags, host::mci::DgvSetParams* pParams);
    // ulResult receives the record's answer; it is left alone on an error.
    MCIERROR Status(const FlagsCLASS& flags, host::mci::StatusParams* pParams, ULONG& ulResult);

    MCIERROR SendDevice(DWORD dwCommand, const FlagsCLASS& flags, host::mci::Params* pParams);
    MCIERROR SendElement(DWORD dwCommand, const FlagsCLASS& flags, host::mci::Params* pParams);

    // (left, top, right, bottom) to (left, top, width, height) and back.
    static host::RECT RectToMci(const host::RECT& rc);
    static host::RECT MciToRect(const host::RECT& rc);

    // Shows "command \n\ntext" in a stop box for a non-zero error.
    static void ShowError(MCIERROR error, DWORD dwCommand);

private:
    MCIERROR m_SendRect(DWORD dwCommand, const FlagsCLASS& flags, host::mci::RectParams* pParams);
    MCIERROR m_Where(const FlagsCLASS& flags, host::mci::RectParams* pParams, RectCLASS& rcResult);
    MCIERROR m_OpenElement(const FlagsCLASS& flags, host::mci::OpenParams* pParams);
    DWORD    m_Target() const { return HasElement() ? m_elementID : m_deviceID; }

    MCIDEVICEID m_deviceID = MCI_NODEVICE;   // the open device
    MCIDEVICEID m_elementID = MCI_NODEVICE;  // the element open on it
};
