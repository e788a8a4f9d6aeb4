/*
 * Keeps a window of thumbnail elements in step with the game data's list of downloaded photos. The
 * window is a first index plus the list of shown photos: scrolling, deleting and refilling edit
 * that list, move the elements that stay, and post new and removed ones to the caller's message
 * list. Each such change ends by rebuilding the plain element list that GetShown hands out. Init
 * comes first, because it counts the downloaded photos and stores missing pictures before
 * thumbnails are made; Download, the scrolls, Enlarge and Delete then work from that state, and
 * Close posts the removal of what is left.
 */
#include "engine/screens/EngineIFacePhotoView.h"

#include <algorithm>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePhotoCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFacePhotoViewIDs.h"
#include "engine/screens/EnginePhotoPicturesCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "gamedata/SLPhotoCLASS.h"
#include "lib/core/AssertFailed.h"

namespace EngineIFacePhotoView {

namespace {

namespace ids = EngineIFacePhotoViewIDs;

// One photo on the screen: its element (the controller's once delivered)
// and the id of the photo it shows.
struct Shown {
    EnginePhotoCLASS* pElement;
    QuorID            idPhoto;
};

// ulFirst changes only in steps of ulROW or back to 0, so it stays a multiple of 5. ulStored is a
// running count: Init takes it from the game data, Download and Delete adjust it.
struct ViewerState {
    std::vector<Shown>             shown;     // in place order
    std::vector<EnginePhotoCLASS*> elements;  // the same, as the tests read them
    Shown                          enlarged{nullptr, 0};
    ULONG                          ulFirst = 0;   // index among the downloaded photos of place 0
    ULONG                          ulStored = 0;  // downloaded photos, as the viewer counts them
};

// Callers hold this reference while helpers such as AddThumbnail fetch the state again; both must
// reach the same object, or edits made by a helper would be lost to the caller.
ViewerState& State(EngineContextCLASS& context)
{
    return context.States().Get<ViewerState>();
}

// Must run after the last change to shown, since AddThumbnail and the erasing code leave elements
// untouched and GetShown would otherwise return removed pointers. The enlarged photo is not part
// of this list.
void SyncElements(EngineContextCLASS& context)
{
    ViewerState& st = State(context);
    st.elements.clear();
    for (const Shown& shown : st.shown)
        st.elements.push_back(shown.pElement);
}

SLGameDataCLASS* GameData()
{
    return SLGameDataCLASS::GetCurrent();
}

SLGameStateCLASS* GameState(EngineContextCLASS& context)
{
    EngineGameStateCLASS* pState = context.GameState();
    return pState != nullptr ? pState->GetState() : nullptr;
}

// The ids of the photos, in object order, with the downloaded flag as asked.
std::vector<QuorID> PhotoIds(Boolean bDownloaded)
{
    std::vector<QuorID> photos;
    qfForEachObject<SLPhotoCLASS>(GameData(), kSLPhotoClass, [&](SLPhotoCLASS& photo) {
        // Both sides are reduced to true or false first, so a nonzero flag other than TRUE still
        // matches. Ids are collected instead of pointers, so callers can change flags or delete
        // photos while they walk the result.
        if ((photo.IsDownloaded() != FALSE) == (bDownloaded != FALSE))
            photos.push_back(photo.getID());
    });
    return photos;
}

// The top-left corner and z order of the interface item of a place.
void PlaceOf(EngineContextCLASS& context, QuorID idItem, PointCLASS& ptCorner, ZOrderCLASS& zOrder)
{
    // The defaults hold when a lookup fails: no data object leaves the corner at 0, 0, and no live
    // item in the controller leaves the default z order. The corner comes from the game data, the
    // z order from the live item.
    ptCorner = PointCLASS(0, 0);
    zOrder = ZOrderCLASS();
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem));
    if (item.m_pObject != nullptr) {
        const RectCLASS rc = item->GetHotSpotStash().GetRect();
        ptCorner = PointCLASS(rc.Left(), rc.Top());
    }
    if (EngineInterfaceItemCLASS* pLive =
            EngineIFaceGeneral::FindItem(context.Controller(), idItem))
        zOrder = ZOrderCLASS(pLive->GetZOrder());
}

// Builds an element of the given size at a place but does not post it; AddThumbnail and Enlarge do
// that and record it in the state. Null means the photo has no asset reference.
EnginePhotoCLASS* MakeElement(EngineContextCLASS& context, SLPhotoCLASS& photo, QuorID idPlace, const SizeCLASS& size)
{
    tPersistentRef<SLAssetRefCLASS> asset(photo.GetAssetRef(GameData()));
    if (asset.m_pObject == nullptr)
        return nullptr;
    ULONG                    ulStart = 0;
    const FileSpecCLASS      fsAsset = EngineAssetRefCLASS::FindAssetFile(context, asset.m_pObject, &ulStart, nullptr);
    AssetVolumeCLASS*        pVolume = context.AssetVolume();
    // Without an asset volume the photo is asked for its picture with disc 0.
    const auto               byDisc = BYTE(pVolume != nullptr ? pVolume->GetDisc() : 0);
    EnginePhotoPicturesCLASS pictures;
    photo.GetPicture(size, fsAsset, byDisc, pictures);
    PointCLASS  ptCorner;
    ZOrderCLASS zOrder;
    PlaceOf(context, idPlace, ptCorner, zOrder);
    auto* pElement = new EnginePhotoCLASS(context, pictures.GetImage(), &photo, zOrder);
    pElement->SetPosition(ptCorner);
    return pElement;
}

// Makes, posts and places the thumbnail of the photo; FALSE when none can
// be made.
Boolean AddThumbnail(EngineContextCLASS& context, QuorID idPhoto, ULONG ulPlace, Boolean bAtHead, MessageListCLASS& list)
{
    tPersistentRef<SLPhotoCLASS> photo(FindSLObject<SLPhotoCLASS>(kSLPhotoClass, idPhoto, GameData()));
    // The place is checked here as well as in MakeThumbnail, so a caller may ask for place 20 of a
    // full grid and simply get FALSE.
    if (photo.m_pObject == nullptr || ulPlace >= ulPLACES)
        return FALSE;
    EnginePhotoCLASS* pElement = MakeThumbnail(context, *photo.m_pObject, ulPlace, szTHUMBNAIL);
    if (pElement == nullptr)
        return FALSE;
    list.PostObjectMessage(pElement);
    std::vector<Shown>& shown = State(context).shown;
    // The place only sets the position on the screen; the list order comes from bAtHead. The two
    // must agree: appending goes with the next free place, inserting at the head with filling the
    // top row from right to left.
    shown.insert(bAtHead ? shown.begin() : shown.end(), Shown{pElement, idPhoto});
    return TRUE;
}

// Null is accepted, so callers need not test for an enlarged photo. The element is not deleted
// here, and callers drop their pointer after posting.
void RemoveElement(EnginePhotoCLASS* pElement, MessageListCLASS& list)
{
    if (pElement != nullptr)
        list.PostType1Message(pElement);
}

// Moves the shown photos from the index on to the places from ulFirstPlace
// on: hidden, moved and shown again when they are on the screen.
void MoveShown(EngineContextCLASS& context, ULONG ulFrom, ULONG ulFirstPlace, MessageListCLASS& list)
{
    std::vector<Shown>& shown = State(context).shown;
    for (ULONG i = ulFrom; i < shown.size(); ++i) {
        // Keeps the order and shifts the places. After a deletion at place 7 the call is (7, 7),
        // so the photo now at index 7 moves from place 8 to 7; scrolling back calls (0, 5), so
        // index 0 goes to place 5.
        const ULONG ulPlace = ulFirstPlace + (i - ulFrom);
        if (ulPlace >= ulPLACES)
            break;
        PointCLASS  ptCorner;
        ZOrderCLASS zOrder;
        PlaceOf(context, ids::kTHUMBNAIL_PLACES[ulPlace], ptCorner, zOrder);
        EnginePhotoCLASS& element = *shown[i].pElement;
        // The state is read once, before hiding. The hide is drawn while the element still has its
        // old position and the show after it has the new one; moving first would hide the wrong
        // area.
        const Boolean     bShown = element.IsShown();
        if (bShown) {
            MessageType11CLASS hide(0, &element);
            element.Draw(hide, list);
        }
        element.SetPosition(ptCorner);
        if (bShown) {
            MessageType11CLASS show(1, &element);
            element.Draw(show, list);
        }
    }
}

// Posts the removal of every shown thumbnail and of the live photo
// elements the viewer no longer lists; the list is emptied.
void RemoveAllShown(EngineContextCLASS& context, MessageListCLASS& list, Boolean bEnlargedToo)
{
    ViewerState& st = State(context);
    for (const Shown& shown : st.shown)
        RemoveElement(shown.pElement, list);
    // ShowThumbnails passes FALSE, so refilling the grid leaves an enlarged photo standing; Close
    // passes TRUE.
    if (bEnlargedToo && st.enlarged.pElement != nullptr) {
        RemoveElement(st.enlarged.pElement, list);
        st.enlarged = Shown{nullptr, 0};
    }
    st.shown.clear();
    SyncElements(context);
}

// The two items are switched as a pair, so one is on exactly when the other is off.
void ShowEnlargedItems(EngineContextCLASS& context, Boolean bEnlarged)
{
    EngineIFaceGeneral::EnableItem(context, ids::idNOT_ENLARGED, bEnlarged ? FALSE : TRUE);
    EngineIFaceGeneral::EnableItem(context, ids::idENLARGED, bEnlarged);
}

void ShowCameraItems(EngineContextCLASS& context, ULONG ulWaiting)
{
    EngineIFaceGeneral::EnableItem(context, ids::idCAMERA_EMPTY, ulWaiting == 0 ? TRUE : FALSE);
    EngineIFaceGeneral::EnableItem(context, ids::idCAMERA_WAITING, ulWaiting != 0 ? TRUE : FALSE);
}

}  // namespace

EnginePhotoCLASS* MakeThumbnail(EngineContextCLASS& context, SLPhotoCLASS& photo, ULONG ulPlace, const SizeCLASS& size)
{
    return ulPlace < ulPLACES ? MakeElement(context, photo, EngineIFacePhotoViewIDs::kTHUMBNAIL_PLACES[ulPlace], size) : nullptr;
}

void StorePhotos()
{
    // A photo whose asset file is gone keeps no picture and stays in the
    // camera; that is the game's data, not a fault of the program.
    EnginePhotoPicturesCLASS pictures;
    // Photos that have a picture are skipped, so calling this again only does the missing ones.
    qfForEachObject<SLPhotoCLASS>(GameData(), kSLPhotoClass, [&](SLPhotoCLASS& photo) {
        if (!photo.HasStoredPicture())
            (void)photo.StorePhoto(szTHUMBNAIL, pictures);
    });
}

void ShowThumbnails(EngineContextCLASS& context, MessageListCLASS& list)
{
    RemoveAllShown(context, list, FALSE);
    const std::vector<QuorID> downloaded = PhotoIds(TRUE);
    // The place is the current length of the list, so a photo whose thumbnail cannot be made
    // leaves no gap: the next photo takes its place. The loop ends at 20 shown or at the end of
    // the downloaded photos.
    for (ULONG i = State(context).ulFirst; i < downloaded.size() && State(context).shown.size() < ulPLACES; ++i)
        (void)AddThumbnail(context, downloaded[i], ULONG(State(context).shown.size()), FALSE, list);
    SyncElements(context);
}

// Pictures are stored before the thumbnails are built from them. Thumbnails still listed are
// removed by ShowThumbnails, whereas an enlarged photo is only forgotten here, without a removal
// being posted.
void Init(EngineContextCLASS& context, MessageListCLASS& list)
{
    ViewerState& st = State(context);
    st.ulFirst = 0;
    st.enlarged = Shown{nullptr, 0};
    st.ulStored = ULONG(PhotoIds(TRUE).size());
    ShowCameraItems(context, ULONG(PhotoIds(FALSE).size()));
    ShowEnlargedItems(context, FALSE);
    StorePhotos();
    ShowThumbnails(context, list);
}

void Close(EngineContextCLASS& context, MessageListCLASS& list)
{
    RemoveAllShown(context, list, TRUE);
}

void Download(EngineContextCLASS& context, MessageListCLASS& list)
{
    if (PhotoIds(FALSE).empty())
        return;
    // A photo is downloaded only with a stored picture: store the missing
    // ones first, and count only the photos whose flag was set.
    StorePhotos();
    ViewerState& st = State(context);
    // The loop runs over a list of ids taken beforehand, so setting flags does not disturb it.
    // With 58 stored and 5 waiting, two are downloaded, the third meets the limit of 60 and brings
    // up the storage layout, and three stay in the camera.
    for (const QuorID idPhoto : PhotoIds(FALSE)) {
        if (st.ulStored >= ulSTORAGE_LIMIT) {
            EngineIFaceGeneral::ShowLayoutWithItem(context, EngineIFacePhotoViewIDs::idSTORAGE_FULL, list);
            break;
        }
        tPersistentRef<SLPhotoCLASS> photo(FindSLObject<SLPhotoCLASS>(kSLPhotoClass, idPhoto, GameData()));
        if (photo.m_pObject != nullptr && photo->SetDownloaded(TRUE))
            ++st.ulStored;
    }
    // Counted anew after the loop, because the limit or a flag that was not set can leave photos
    // waiting. The camera items change only when none is left, while the game state gets the
    // number in either case.
    const auto ulWaiting = ULONG(PhotoIds(FALSE).size());
    if (ulWaiting == 0)
        ShowCameraItems(context, 0);
    if (SLGameStateCLASS* pState = GameState(context))
        pState->SetPhotoCount(ulWaiting);
    st.ulFirst = 0;
    ShowThumbnails(context, list);
}

void ScrollForward(EngineContextCLASS& context, MessageListCLASS& list)
{
    ViewerState& st = State(context);
    // A grid that is not full already shows the last photo, so there is nothing to scroll to. With
    // 23 photos the first scroll sets ulFirst to 5, keeps 15 thumbnails and adds photos 20 to 22;
    // the 18 shown then stop the next scroll.
    if (st.shown.size() < ulPLACES)
        return;
    st.ulFirst += ulROW;
    for (ULONG i = 0; i < ulROW; ++i)
        RemoveElement(st.shown[i].pElement, list);
    st.shown.erase(st.shown.begin(), st.shown.begin() + ulROW);
    MoveShown(context, 0, 0, list);
    const std::vector<QuorID> downloaded = PhotoIds(TRUE);
    // Starts at the photo after the last one kept, for example 5 + 15 = 20.
    for (ULONG i = st.ulFirst + ULONG(st.shown.size()); i < downloaded.size() && st.shown.size() < ulPLACES; ++i)
        (void)AddThumbnail(context, downloaded[i], ULONG(st.shown.size()), FALSE, list);
    SyncElements(context);
}

void ScrollBack(EngineContextCLASS& context, MessageListCLASS& list)
{
    ViewerState& st = State(context);
    if (st.ulFirst == 0)
        return;
    st.ulFirst = st.ulFirst >= ulROW ? st.ulFirst - ulROW : 0;
    const ULONG ulKeep = ulPLACES - ulROW;
    // Only thumbnails beyond the first 15 are dropped, from the end. This must come before the
    // move, which needs the last row free for the one pushed down.
    while (st.shown.size() > ulKeep) {
        RemoveElement(st.shown.back().pElement, list);
        st.shown.pop_back();
    }
    MoveShown(context, 0, ulROW, list);
    const std::vector<QuorID> downloaded = PhotoIds(TRUE);
    // Signed, because it drops to -1 once place 0 is filled; an unsigned place would wrap and pass
    // the loop's test.
    LONG                      lPlace = LONG(ulROW) - 1;
    for (ULONG n = 0; n < ulROW && lPlace >= 0; ++n) {
        // Walks the new top row backwards: with ulFirst 5 the photos 9, 8, 7, 6, 5 go to places 4,
        // 3, 2, 1, 0. Inserting each at the head leaves the list in ascending order.
        const ULONG i = st.ulFirst + ulROW - 1 - n;
        if (i < downloaded.size() && AddThumbnail(context, downloaded[i], ULONG(lPlace), TRUE, list))
            --lPlace;
    }
    SyncElements(context);
}

void Enlarge(EngineContextCLASS& context, ULONG ulPlace, MessageListCLASS& list)
{
    ViewerState& st = State(context);
    // The first test keeps the unsigned subtraction from wrapping. With 23 stored and ulFirst 5,
    // places 0 to 17 pass; place 18 returns here and leaves the present enlarged photo as it is.
    if (st.ulStored <= st.ulFirst || ulPlace >= st.ulStored - st.ulFirst)
        return;
    RemoveElement(st.enlarged.pElement, list);
    st.enlarged = Shown{nullptr, 0};
    if (ulPlace >= st.shown.size())
        return;
    const QuorID                 idPhoto = st.shown[ulPlace].idPhoto;
    tPersistentRef<SLPhotoCLASS> photo(FindSLObject<SLPhotoCLASS>(kSLPhotoClass, idPhoto, GameData()));
    if (photo.m_pObject == nullptr)
        return;
    EnginePhotoCLASS* pElement = MakeElement(context, *photo.m_pObject, EngineIFacePhotoViewIDs::idENLARGED_PLACE, szENLARGED);
    if (pElement == nullptr)
        return;
    st.enlarged = Shown{pElement, idPhoto};
    list.PostObjectMessage(pElement);
    ShowEnlargedItems(context, TRUE);
}

// Works on the enlarged photo, whether or not its thumbnail is in the grid. Its id is needed to
// find the photo and the thumbnail, so the enlarged entry is cleared last.
void Delete(EngineContextCLASS& context, MessageListCLASS& list)
{
    ViewerState& st = State(context);
    if (st.enlarged.pElement == nullptr)
        return;
    tPersistentRef<SLPhotoCLASS> photo(FindSLObject<SLPhotoCLASS>(kSLPhotoClass, st.enlarged.idPhoto, GameData()));
    // If the photo object is already gone, the count stays as it is, but the elements are still
    // taken off the screen.
    if (photo.m_pObject != nullptr && GameData() != nullptr) {
        GameData()->DeleteSLObject(photo.m_pObject);
        if (st.ulStored > 0)
            --st.ulStored;
    }
    const auto it = std::find_if(st.shown.begin(), st.shown.end(),
                                 [&](const Shown& shown) { return shown.idPhoto == st.enlarged.idPhoto; });
    if (it != st.shown.end()) {
        // The place is worked out and the element posted before the erase, which invalidates the
        // iterator.
        const auto ulPlace = ULONG(it - st.shown.begin());
        RemoveElement(it->pElement, list);
        st.shown.erase(it);
        MoveShown(context, ulPlace, ulPlace, list);
    }
    // The photo after the last shown one takes the last place, when there
    // is one.
    const std::vector<QuorID> downloaded = PhotoIds(TRUE);
    // With 25 photos, ulFirst 0 and place 7 deleted, 24 are stored and 19 shown, so photo 19 of
    // the new list fills place 19. If the thumbnail was not in a full grid, AddThumbnail refuses
    // place 20 and nothing is added.
    const ULONG               ulEndPhoto = ULONG(st.shown.size()) + st.ulFirst;
    if (ulEndPhoto < st.ulStored && ulEndPhoto < downloaded.size())
        (void)AddThumbnail(context, downloaded[ulEndPhoto], ULONG(st.shown.size()), FALSE, list);
    SyncElements(context);
    RemoveElement(st.enlarged.pElement, list);
    st.enlarged = Shown{nullptr, 0};
    ShowEnlargedItems(context, FALSE);
}

// A reference to the kept list, so its contents change with the next scroll, refill, deletion or
// Reset; GetShownIds returns a copy instead.
const std::vector<EnginePhotoCLASS*>& GetShown(EngineContextCLASS& context)
{
    return State(context).elements;
}

std::vector<QuorID> GetShownIds(EngineContextCLASS& context)
{
    std::vector<QuorID> photos;
    for (const Shown& shown : State(context).shown)
        photos.push_back(shown.idPhoto);
    return photos;
}

EnginePhotoCLASS* GetEnlarged(EngineContextCLASS& context)
{
    return State(context).enlarged.pElement;
}

ULONG GetFirstIndex(EngineContextCLASS& context)
{
    return State(context).ulFirst;
}

ULONG GetStoredCount(EngineContextCLASS& context)
{
    return State(context).ulStored;
}

void Reset(EngineContextCLASS& context)
{
    ViewerState& st = State(context);
    st.shown.clear();
    st.elements.clear();
    st.enlarged = Shown{nullptr, 0};
    st.ulFirst = 0;
    st.ulStored = 0;
}

}  // namespace EngineIFacePhotoView
