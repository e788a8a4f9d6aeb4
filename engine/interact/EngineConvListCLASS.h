#pragma once

#include <array>
#include <memory>

#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/present/EngineDialogBoxViewCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/StrCLASS.h"

class MediaCLASS;
class ViewConversationBoxCLASS;
class SLConversationListCLASS;
class TextResourceCLASS;

// The dialog box of a character (kind 7): wraps the character view's
// conversation list, makes one listed conversation per enabled one, and
// shows and hides the box with its talk and history lists and the
// character's idea icons. At most one is live: opening another character's
// closes the current one. The seven dialog graphics belong to the
// interaction's state, loaded by the script function that registers them. Ownership as
// for every element; main thread only.
class EngineConvListCLASS final : public EngineObjectCLASS, public EngineDialogBoxViewCLASS {
public:
    static constexpr ULONG ulDIALOG_GRAPHICS = EngineInteractionStateCLASS::ulDIALOG_GRAPHICS;
    using DialogAssetIds = EngineInteractionStateCLASS::DialogAssetIds;
    // The box stays within the view's inner area, this high.
    static constexpr LONG lBOX_LEFT_MIN = 20;
    static constexpr LONG lBOX_RIGHT_MAX = 620;
    static constexpr LONG lBOX_TOP = 285;

    // Placed by the character's rectangle (view coordinates).
    EngineConvListCLASS(EngineContextCLASS& context, SLConversationListCLASS* pConversations,
                        const RectCLASS& rcCharacter);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_ConvList; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void    Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // A click in the close box closes the dialog box.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    // The box as the graphics draws it.
    PointCLASS  GetBoxPosition() const override { return m_ptPosition; }
    MediaCLASS* GetDialogGraphic(ULONG ulGraphic) override;
    void        SetCurrentTab(ULONG ulIndex) override { m_ulCurrentTab = ulIndex; }
    ULONG       GetCurrentTab() const { return m_ulCurrentTab; }
    ULONG       CountListedConversations() override;
    ULONG       CountUnaskedConversations() override;

    // The box's top-left for a character's rectangle and a talk tab this
    // wide: centred over the character, kept inside the view's inner area.
    static PointCLASS PlaceBox(const RectCLASS& rcCharacter, LONG lTabWidth);

    // The context's dialog graphics: their asset ids, their loading (TRUE
    // when every present one loaded, or there is no interaction state; a
    // failure shows error text 15 and keeps what loaded before it; the
    // caller shows scError, read from the error texts given, else the
    // application's), and the graphic of a number (1 to 7; null when not
    // loaded). They go with the interaction's state.
    static void           SetDialogAssetIds(const EngineContextCLASS& context, const DialogAssetIds& ids);
    static DialogAssetIds GetDialogAssetIds(const EngineContextCLASS& context);
    static Boolean        LoadDialogGraphics(EngineContextCLASS& context, StrCLASS& scError,
                                             TextResourceCLASS* pErrorTexts = nullptr);
    static MediaCLASS*    GetGraphic(const EngineContextCLASS& context, ULONG ulGraphic);

    // Closes the current dialog box: hidden when shown, then ended.
    static void Close(const EngineContextCLASS& context, MessageListCLASS& list);
    // The dialog box as a resuming view asks it (installed by the
    // interaction's factory).
    static ViewConversationBoxCLASS& GetViewBox();
    // TRUE when an enabled conversation of the list was never asked.
    Boolean OffersMore();

private:
    PointCLASS m_ptPosition;
    ULONG      m_ulCurrentTab = 0;
};
