#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class BitImageCLASS;
class DlgTextListCLASS;
class MediaCLASS;

// How an interface item draws a text: its colour and font, the one-pixel
// black shadow (not 0: on), the alignment (0 centred, 1 left, 2 right) and
// the width word (0: the text wraps at twice the item's width; otherwise at
// its width).
struct InterfaceTextStyleCLASS {
    RgbColorCLASS m_rgbText = RgbColorCLASS::Rgb_Black;
    FontCLASS     m_fnt;
    ULONG         m_ulShadow = 0;
    ULONG         m_ulAlignment = 1;
    ULONG         m_ulWidthWord = 0;
};

// What an interface item shows: the media of its engine asset reference,
// its media kind (0 movie, 1 still, 2 sprite, 3 text, 4 none) and, for a
// movie, the picture the movie draws into and the asset's keep-selection
// flag. Everything is borrowed from the item.
struct InterfaceContentCLASS {
    ULONG          m_ulKind = 4;
    MediaCLASS*    m_pMedia = nullptr;
    BitImageCLASS* m_pDestination = nullptr;
    Boolean        m_bKeepSelection = FALSE;
};

// An engine interface item (kind 31) as the graphics draws it. The item's
// element class implements it beside the element root, so the graphics
// reaches it from the element it is handed or finds in the controller.
// Main thread only.
class EngineInterfaceItemViewCLASS {
public:
    virtual ~EngineInterfaceItemViewCLASS() = default;
    // The item's own z order (the standard interface's is 0x80800) and its
    // rectangle on the screen.
    virtual ULONG     GetZOrder() const = 0;
    virtual RectCLASS GetItemRect() const = 0;
    // Its game-data item: FALSE when it has none; the item's object id and
    // the rectangle of its hot-spot stash, in which a text is laid out.
    virtual Boolean   HasGameItem() const = 0;
    virtual QuorID    GetGameItemId() const = 0;
    virtual RectCLASS GetHotSpotRect() const = 0;
    // Fills the content; FALSE when the item has none, or when its asset
    // reference has no game-data asset or no media.
    virtual Boolean                        GetContent(InterfaceContentCLASS& content) = 0;
    virtual const InterfaceTextStyleCLASS& GetTextStyle() const = 0;
};

// An engine scroll text (kind 32) as the graphics shows it: the id of the
// interface item it scrolls over and the text list it shows (borrowed; it
// outlives the showing). Main thread only.
class EngineScrollTextViewCLASS {
public:
    virtual ~EngineScrollTextViewCLASS() = default;
    virtual QuorID            GetScrollItemId() const = 0;
    virtual DlgTextListCLASS& GetScrollList() = 0;
};
