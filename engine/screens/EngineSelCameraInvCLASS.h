#pragma once

#include "engine/screens/EngineSelCameraBaseCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

class SLAssetRefCLASS;

// The camera (mode 2, type 2): a viewfinder with the count of photos left;
// a click takes a photo of what plays (a photo object in the game data,
// its picture stored later by the photo viewer), sounds the shutter and
// fires the click triggers of the first character view and explorable in
// the viewfinder. Made by "OnCameraClick"; ownership as for every element.
// Main thread only.
class EngineSelCameraInvCLASS final : public EngineSelCameraBaseCLASS {
public:
    // The photos a game allows.
    static constexpr ULONG ulPHOTOS_PER_GAME = 24;
    // The box under the count and where the count goes in the viewfinder.
    static const RectCLASS  rcPHOTOS_LEFT_BOX;
    static const PointCLASS ptPHOTOS_LEFT;
    // The photographed rectangle of "TakePhoto".
    static const RectCLASS rcSCRIPT_PHOTO;

    // The viewfinder, shutter and empty-camera asset ids ("RegCameraAss"),
    // kept in the context until it goes.
    static void   RegAssets(EngineContextCLASS& context, QuorID idViewfinder, QuorID idShutter, QuorID idEmpty);
    static QuorID GetViewfinderAssetId(EngineContextCLASS& context);
    // The photos taken this game (the count of the context's game state);
    // 0 without one.
    static ULONG GetPhotosTaken(EngineContextCLASS& context);
    static void  SetPhotosTaken(EngineContextCLASS& context, ULONG ulTaken);
    // The span of the frame a viewfinder placed at rcViewfinder takes: its
    // horizontal span moved inside the 600-wide frame, over the frame's full
    // 240 height.
    static RectCLASS PhotographedRect(const RectCLASS& rcViewfinder);
    // Adds a photo object of the asset's frame (its file as found) at the
    // media time value; FALSE when none could be added.
    static Boolean AddPhoto(EngineContextCLASS& context, SLAssetRefCLASS& asset, const FileSpecCLASS& fsAsset, const RectCLASS& rcPhoto,
                            ULONG ulTime);

    EngineSelCameraInvCLASS(EngineContextCLASS& context, Boolean bEnabled);

    Boolean Test() override;
    // The timed texts off, then the tool's activation.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The tool's deactivation, then the timed texts on.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The shutter, a photo while any are left, then the triggers.
    void   OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void   Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    void   Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    void   Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG   GetToolType() const override { return Type_Camera; }
    QuorID GetAssetId() const override { return GetViewfinderAssetId(Context()); }

    // Draws the box and the count of photos left into the viewfinder still.
    void DrawPhotosLeft();
    // The shutter sound, or the empty camera's once every photo is taken.
    void PlayShutter();
    // Adds a photo of the first shown play asset, else of the current view's
    // movie; FALSE when nothing was added.
    Boolean TakePhoto();
    // The count text as last drawn.
    StrCLASS GetPhotosLeftText() const { return m_timPhotosLeft.GetText(); }

private:
    // The click triggers of the first element of the kind whose hot area
    // meets the viewfinder and whose triggers fire.
    void m_FireFirstInViewfinder(LONG lKind, LButtonDownMessageCLASS& msg, MessageListCLASS& list);
    // The first character view whose third reaction clip is not playing
    // starts it.
    void      m_StartCharacterClip(MessageListCLASS& list);
    RectCLASS m_ViewfinderRect();

    TextImageCLASS       m_timPhotosLeft;
    BitImageCLASS        m_bimBox;
    EngineToolAssetCLASS m_shutter;
    EngineToolAssetCLASS m_empty;
    Boolean              m_bEnabled;
};
