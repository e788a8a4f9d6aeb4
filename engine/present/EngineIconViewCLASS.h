#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

class EngineControllerCLASS;
class EngineElementCLASS;
class MediaCLASS;
class MessageListCLASS;
class SpriteCLASS;

// An icon as the graphics lays it out in its row: the element that carries
// its shown word, kind and kit state; its sprite (frame 0 the picture, frame
// 1 the glow; the picture carries its own colour key); the rectangle the row
// gives it; and its rollover label. The icon classes implement it; the
// graphics borrows it for one call. Main thread only.
class EngineIconViewCLASS {
public:
    virtual ~EngineIconViewCLASS() = default;
    virtual EngineElementCLASS& GetIconElement() = 0;
    // Null when the icon has no picture: nothing is drawn.
    virtual SpriteCLASS* GetSprite() = 0;
    virtual RectCLASS    GetPlacedRect() const = 0;
    virtual void         SetPlacedRect(const RectCLASS& rc) = 0;
    // The text picture of the label; null when the icon has none.
    virtual MediaCLASS* GetRolloverLabel() = 0;
};

// A group of icons that covers their area (the evidence kit): the
// evidence-icon layout stretches it over the icons it shows.
class EngineIconGroupViewCLASS {
public:
    virtual ~EngineIconGroupViewCLASS() = default;
    virtual RectCLASS GetGroupRect() const = 0;
    virtual void      SetGroupRect(const RectCLASS& rc) = 0;
};

// What the icon rows ask of the live game: the live elements, the Rollover
// Text preference and the main message list. Installed on the graphics'
// icon rows by tests; without one the rows ask the application. Borrowed,
// main thread only.
class EngineIconSceneCLASS {
public:
    virtual ~EngineIconSceneCLASS() = default;
    // Null when no controller exists yet.
    virtual EngineControllerCLASS* GetController() = 0;
    virtual Boolean                IsRolloverTextOn() = 0;
    // Moves the messages, in order, to the end of the main list.
    virtual void PostMessages(MessageListCLASS& list) = 0;
};
