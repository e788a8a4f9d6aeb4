#pragma once

#include <vector>

#include "lib/core/SizeCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EnginePhotoCLASS;
class MessageListCLASS;
class SLPhotoCLASS;

// The photo viewer: the downloaded photos as 80 x 60 thumbnails in a grid of
// 20 places scrolled by rows of 5, one photo enlarged to 160 x 120, deleting
// the enlarged photo, and downloading the photos waiting in the camera into
// a storage of 60. The thumbnails are built from the list of downloaded
// photos in object order, so scrolling and refilling never meet a photo that
// is not shown. The viewer's elements are posted to the message list; the
// controller owns them. The context keeps the viewer's state; main thread
// only.
namespace EngineIFacePhotoView {

inline constexpr ULONG     ulPLACES = 20;
inline constexpr ULONG     ulROW = 5;
inline constexpr ULONG     ulSTORAGE_LIMIT = 60;
inline constexpr SizeCLASS szTHUMBNAIL{80, 60};
inline constexpr SizeCLASS szENLARGED{160, 120};

void Init(EngineContextCLASS& context, MessageListCLASS& list);
void Close(EngineContextCLASS& context, MessageListCLASS& list);
void ScrollForward(EngineContextCLASS& context, MessageListCLASS& list);
void ScrollBack(EngineContextCLASS& context, MessageListCLASS& list);
void Enlarge(EngineContextCLASS& context, ULONG ulPlace, MessageListCLASS& list);
void Delete(EngineContextCLASS& context, MessageListCLASS& list);
void Download(EngineContextCLASS& context, MessageListCLASS& list);
// Stores the 80 x 60 picture of every photo that has none.
void StorePhotos();
// Removes the shown thumbnails and shows the downloaded photos from the
// first index on.
void ShowThumbnails(EngineContextCLASS& context, MessageListCLASS& list);
// The photo's thumbnail element for the place; null when the photo's asset
// reference is gone.
EnginePhotoCLASS* MakeThumbnail(EngineContextCLASS& context, SLPhotoCLASS& photo, ULONG ulPlace, const SizeCLASS& size);

// What the viewer shows (tests): the thumbnails in place order, the
// enlarged one, the first index (in downloaded photos) and the stored count.
const std::vector<EnginePhotoCLASS*>& GetShown(EngineContextCLASS& context);
std::vector<QuorID>                   GetShownIds(EngineContextCLASS& context);
EnginePhotoCLASS*                     GetEnlarged(EngineContextCLASS& context);
ULONG                                 GetFirstIndex(EngineContextCLASS& context);
ULONG                                 GetStoredCount(EngineContextCLASS& context);
// Forgets everything shown without posting (a new run, tests).
void Reset(EngineContextCLASS& context);

}  // namespace EngineIFacePhotoView
