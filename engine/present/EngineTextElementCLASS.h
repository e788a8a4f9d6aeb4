#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/display/TextImageCLASS.h"

class EngineGraphicsCLASS;
class FontCLASS;

// One piece of text on the screen at a fixed position, which comes and goes
// through the ordinary activation and draw messages. Its creator fills the
// text picture and the position and posts its activation; the controller
// owns it from then on. The graphics is borrowed (null draws nothing).
// Main thread only.
class EngineTextElementCLASS : public EngineElementCLASS {
public:
    EngineTextElementCLASS(EngineContextCLASS& context, EngineGraphicsCLASS* pGraphics)
        : EngineElementCLASS(context), m_pGraphics(pGraphics)
    {
    }
    // A text released while shown leaves the screen first, so its layer
    // never keeps the picture.
    ~EngineTextElementCLASS() override;

    LONG GetKind() const override { return Kind_TextElement; }
    // Activates, ends the head credits' hold and asks to be shown.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    // The text picture: text, font and colour, then the options.
    void SetText(const StrCLASS& scText, const FontCLASS& fnt, const RgbColorCLASS& rgb);
    void SetShadow(Boolean bShadow);
    void SetTextMode(ULONG ulMode);
    void SetAlignment(ULONG ulAlign);
    void SetPosition(const PointCLASS& pt) { m_ptPosition = pt; }
    // Places the picture centred across the screen with its bottom at y.
    void PlaceCentred(LONG lBottom);

    TextImageCLASS&   GetTextImage() { return m_timText; }
    const PointCLASS& GetPosition() const { return m_ptPosition; }
    // The picture's rectangle at the position, one pixel wider and taller
    // with the shadow on.
    RectCLASS GetElementRect();

protected:
    // The root's activation alone, for the kinds that do not end the hold.
    void m_RootActivate(MessageType0CLASS& msg, MessageListCLASS& list) { EngineElementCLASS::Activate(msg, list); }

    EngineGraphicsCLASS* m_pGraphics;

private:
    TextImageCLASS m_timText;
    PointCLASS     m_ptPosition;
    Boolean        m_bShadow = FALSE;
    ULONG          m_ulMode = 0;
};

// One head credit of the head-credits controller.
class EngineHeadCreditCLASS final : public EngineTextElementCLASS {
public:
    using EngineTextElementCLASS::EngineTextElementCLASS;

    LONG GetKind() const override { return Kind_CreditsText; }
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // A show the application refuses leaves the head-credits controller
    // one credit back and draws nothing.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
};

// One flash of the subliminal controller: drawn once, then released.
class EngineSubliminalTextCLASS final : public EngineTextElementCLASS {
public:
    using EngineTextElementCLASS::EngineTextElementCLASS;

    LONG GetKind() const override { return Kind_SubliminalText; }
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
};
