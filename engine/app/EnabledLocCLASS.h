#pragma once

#include "gamedata/SLLocationCLASS.h"
#include "lib/containers/SeqTypes.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/persist/tPersistentRef.h"

class FontCLASS;
class ImageLayerCLASS;
class StrCLASS;

// An enabled location as the run-time enable state lists it: the location
// (held counted), its name as a text image and its rectangle on the screen.
// Main thread only.
class EnabledLocCLASS final : public RootCLASS {
public:
    EnabledLocCLASS() = default;
    EnabledLocCLASS(const EnabledLocCLASS&) = default;
    EnabledLocCLASS& operator=(const EnabledLocCLASS&) = default;
    ~EnabledLocCLASS() = default;

    Boolean Test() override { return TRUE; }

    // Entries are equal when they hold the same location; none is greater
    // than another.
    static Boolean IsEqual(const EnabledLocCLASS& a, const EnabledLocCLASS& b)
    {
        return a.m_location.m_pObject == b.m_location.m_pObject;
    }
    static Boolean IsGreater(const EnabledLocCLASS& /*a*/, const EnabledLocCLASS& /*b*/) { return FALSE; }

    SLLocationCLASS* GetLocation() const { return m_location.m_pObject; }
    // Holds the location (counted; null lets go).
    void SetLocation(SLLocationCLASS* pLocation);
    // The name's picture from the text in the font; a failure is reported.
    Boolean   LoadName(const StrCLASS& scText, const FontCLASS& fntText);
    void      InsertName(ImageLayerCLASS& layer, const PointCLASS& pt);
    RectCLASS GetNameRect() { return m_timLocationName.GetRect(); }
    RectCLASS GetScreenRect() const { return m_rcScreen; }
    void      SetScreenRect(const RectCLASS& rc) { m_rcScreen = rc; }

private:
    tPersistentRef<SLLocationCLASS> m_location;
    TextImageCLASS                  m_timLocationName;
    RectCLASS                       m_rcScreen;
};

template <>
struct tSeqItem<EnabledLocCLASS> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const EnabledLocCLASS& a, const EnabledLocCLASS& b) { return EnabledLocCLASS::IsEqual(a, b); }
    static Boolean        IsGreater(const EnabledLocCLASS& a, const EnabledLocCLASS& b)
    {
        return EnabledLocCLASS::IsGreater(a, b);
    }
};
