#pragma once

#include <array>
#include <memory>

#include "engine/kernel/tContextUse.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class EngineContextCLASS;
class SystemBoxCLASS;

// What the system box needs of the engine graphics and the game data. The
// application lends one to its context; tests lend a recording one.
// Borrowed by the box.
class SystemBoxHostCLASS {
public:
    virtual ~SystemBoxHostCLASS() = default;
    // The media of the game data's asset reference with the id; null when
    // there is no such reference or it has no media.
    virtual std::unique_ptr<MediaCLASS> MakeAssetMedia(ULONG ulAssetId) = 0;
    // Makes the engine cursor the default arrow and shows it.
    virtual void SetDefaultCursor() = 0;
    // Puts the box's picture, text and buttons on their layers, or takes
    // them off.
    virtual void ShowSystemBox(SystemBoxCLASS& box, Boolean bShow) = 0;
    // Renders the whole game picture and copies it into the main window.
    virtual void RenderAndDraw() = 0;
    // The engine graphics' per-frame pass.
    virtual void DoFrame() = 0;
    // Where the 640 x 480 game picture lies in the main window.
    virtual PointCLASS GetViewOrigin() = 0;
};

// The game's own message box: a picture from the game data centred over
// the running game, a message in Courier and one to three picture buttons.
// Built on the caller's stack for one question; Run waits in a loop of its
// own, taking left clicks off the main window's queue, until a button is
// hit. Main thread only.
class SystemBoxCLASS : public RootCLASS {
public:
    // Kinds of button: the picture a button shows and what its click answers.
    enum ButtonKind : LONG {
        Button_Yes = 0,
        Button_No = 1,
        Button_OK = 2,
        Button_Retry = 2,
        Button_Cancel = 3,
        Button_Quit = 4,
        Button_None = 5,
    };
    static constexpr ULONG ulMESSAGE_FONT_SIZE = 15;
    static constexpr LONG  lGAME_WIDTH = 640;
    static constexpr LONG  lGAME_HEIGHT = 480;
    static constexpr LONG  lBUTTON_ROW = 95;  // below the box's top
    static constexpr LONG  lTEXT_DROP = 10;   // the text sits this much lower than centred
    static const SizeCLASS sizTEXT_AREA;      // the text wraps at its width, centred in its height

    // The ids of the box picture and of the button kinds 1, 0, 2, 3 and 4,
    // and a seventh value kept but not used, for the boxes of the context.
    static void RegisterAssets(EngineContextCLASS& context, ULONG ulBoxId, ULONG ulKind1Id, ULONG ulKind0Id,
                               ULONG ulKind2Id, ULONG ulKind3Id, ULONG ulKind4Id, ULONG ulSeventh);
    // The registered id of a button kind; 0 for an unknown kind.
    static ULONG GetButtonAssetId(const EngineContextCLASS& context, LONG lKind);
    // The engine graphics and game data the boxes of the context use, lent
    // until the token goes; null: none.
    [[nodiscard]] static tContextUse<SystemBoxHostCLASS> UseHost(EngineContextCLASS& context,
                                                                 SystemBoxHostCLASS* pHost);
    static SystemBoxHostCLASS*                           GetHost(const EngineContextCLASS& context);

    // Loads the font and the box picture and switches to the arrow cursor;
    // nothing is shown until Run. The context (borrowed) outlives the box.
    SystemBoxCLASS(EngineContextCLASS& context, const StrCLASS& scText);
    SystemBoxCLASS(const SystemBoxCLASS&) = delete;
    SystemBoxCLASS& operator=(const SystemBoxCLASS&) = delete;

    Boolean Test() override;
    virtual ~SystemBoxCLASS();

    // Shows the box with buttons of the kinds (5: no second or third
    // button), waits for a click on one and answers its kind; 5 at once,
    // showing nothing, when the first button has no picture. A quit or a
    // close request of the main window answers the last button's kind and
    // stays queued.
    LONG Run(LONG lKind1, LONG lKind2, LONG lKind3);
    // Asks the text with "?" added; TRUE for the kind-0 button.
    Boolean AskYesNo();

    Boolean         IsShown() const { return m_bShown; }
    void            SetShown(Boolean bShown) { m_bShown = bShown; }
    MediaCLASS*     GetBox() const { return m_pmdBox.get(); }
    MediaCLASS*     GetButton1() const { return m_apmdButtons[0].get(); }
    MediaCLASS*     GetButton2() const { return m_apmdButtons[1].get(); }
    MediaCLASS*     GetButton3() const { return m_apmdButtons[2].get(); }
    TextImageCLASS& GetTextImage() { return m_timText; }
    // The box picture as drawn once into a surface of its own.
    BitImageViewPortCLASS& GetBoxOffScreen() { return m_bvpBoxOffScreen; }
    const StrCLASS&        GetText() const { return m_scText; }
    PointCLASS             GetBoxPoint() const { return m_ptBox; }
    PointCLASS             GetButton1Point() const { return m_aptButtons[0]; }
    PointCLASS             GetButton2Point() const { return m_aptButtons[1]; }
    PointCLASS             GetButton3Point() const { return m_aptButtons[2]; }
    PointCLASS             GetTextPoint() const { return m_ptText; }

    // The first two steps of Run, on their own: lays the text out and makes
    // and places the buttons.
    void LayOut(LONG lKind1, LONG lKind2, LONG lKind3);

private:
    LONG m_BoxWidth();
    // Hides the box, draws the game without it and answers the kind.
    LONG m_Close(SystemBoxHostCLASS& host, LONG lKind);

    EngineContextCLASS&                        m_context;
    FontCLASS                                  m_fntText;
    RgbColorCLASS                              m_rgbText;
    TextImageCLASS                             m_timText;
    StrCLASS                                   m_scText;
    Boolean                                    m_bShown = FALSE;
    std::unique_ptr<MediaCLASS>                m_pmdBox;
    std::array<std::unique_ptr<MediaCLASS>, 3> m_apmdButtons;
    std::array<LONG, 3>                        m_alKinds{Button_None, Button_None, Button_None};
    PointCLASS                                 m_ptBox;
    std::array<PointCLASS, 3>                  m_aptButtons;
    PointCLASS                                 m_ptText;
    BitImageViewPortCLASS                      m_bvpBoxOffScreen;
};
