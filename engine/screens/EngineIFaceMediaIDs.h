#pragma once

#include <array>

#include "engine/screens/EngineIFaceINGIDs.h"

// Object ids of the title's game data that the article search names. The
// found and no-match pairs and the no-match text are the person-records
// terminal's.
namespace EngineIFaceMedia {

using EngineIFaceING::ActionPair;
using EngineIFaceING::ReplyRow;

inline constexpr QuorID idENTRY = 50746;    // shows the typed keyword
inline constexpr QuorID idCARET = 64442;    // moved behind the typed keyword
inline constexpr QuorID idKEYWORD = 55039;  // repeats the searched keyword
inline constexpr QuorID idFORWARD = 55036;  // shown while an article is found

// The articles in search order: each item lists the article text, then the
// keywords that find it.
inline constexpr std::array<QuorID, 16> arARTICLE_IDS = {55604, 55574, 55575, 55576, 55577, 55578, 55579, 55580,
                                                         55581, 55582, 91114, 91117, 91118, 91125, 91127, 91131};

// An article text and the item listing one reply per e-mail contact.
inline constexpr std::array<ReplyRow, 10> arARTICLE_REPLIES = {{
    {55585, 63706},
    {55592, 63708},
    {55587, 63710},
    {55586, 63712},
    {55590, 63714},
    {55588, 63716},
    {55589, 63718},
    {55591, 63720},
    {55584, 63722},
    {55583, 63724},
}};

// The article whose finding enables an asset reference.
inline constexpr QuorID idENABLING_ARTICLE = 55591;
inline constexpr QuorID idENABLED_ASSET = 21068;

inline constexpr ActionPair pairENTER = {59660, 59661};

}  // namespace EngineIFaceMedia
