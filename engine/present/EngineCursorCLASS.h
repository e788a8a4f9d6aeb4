#pragma once

#include "engine/kernel/EngineObjectCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"

class SLCursorCLASS;

// The engine cursor element (kind 21): a game-data cursor drawn as a sprite
// that follows the mouse in the graphics' cursor layer, or, without game
// data (or with a cursor of id 0), the default cursor that stands for the
// system cursor. Its permanent word is 1 for the standing cursor that
// start-up makes (never replaced by a tool's) and 0 for the cursors the
// cursor switch makes. Owned by its creator until its activation, then by
// the controller. Main thread only.
class EngineCursorCLASS final : public EngineObjectCLASS {
public:
    static constexpr ULONG ulSTANDING_MARKER = 1;

    // The default cursor.
    explicit EngineCursorCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}
    // Wraps the game-data cursor (none for null), without triggers.
    EngineCursorCLASS(EngineContextCLASS& context, SLCursorCLASS* pCursor, ULONG ulPermanent);
    EngineCursorCLASS(const EngineCursorCLASS&) = delete;
    EngineCursorCLASS& operator=(const EngineCursorCLASS&) = delete;
    // Takes the picture out of the graphics and lets go of the image.
    ~EngineCursorCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Cursor; }
    // Starts the first enabled image of the game-data cursor (one with an
    // asset kind) through an engine asset reference, which it then holds.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Posts the release and stop of the image reference and lets it go,
    // with the picture made of it.
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Builds the sprite from the image on the first show (a still, or the
    // frames of a sprite flic), placed by the attachment point; then the
    // graphics shows (non-zero word) or hides the cursor. A game-data cursor
    // without a usable image is not handed to the graphics.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    void  SetMarker(ULONG ulMarker) { m_ulMarker = ulMarker; }
    ULONG GetMarker() const { return m_ulMarker; }
    // The cursor's picture, following the mouse once shown.
    PlacedSpriteCLASS& GetSprite() { return m_sprite; }
    // Whether the cursor wraps a game-data cursor of an id other than 0.
    Boolean HasPicture() const { return GetID() != 0 ? TRUE : FALSE; }
    // The engine asset reference of the image; null before the start.
    EngineElementCLASS* GetImage() const { return m_pImage; }

private:
    // Fills the sprite from the image; FALSE when it has no usable image.
    Boolean m_BuildSprite();
    // Takes the sprite out of the cursor layer, empties it and lets go of
    // the image.
    void m_DropPicture();

    PlacedSpriteCLASS   m_sprite{FALSE, 1000};
    ULONG               m_ulMarker = 0;
    EngineElementCLASS* m_pImage = nullptr;  // counted engine asset reference
};
