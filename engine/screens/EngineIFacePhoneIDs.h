#pragma once

#include <array>

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the phone screen names.

// A trigger and the action list run as its.
struct PhonePairCLASS {
    QuorID idTrigger;
    QuorID idActionList;

    friend bool operator==(const PhonePairCLASS&, const PhonePairCLASS&) = default;
};

// A number the phone dials: the text asset whose text is the number, and
// the pair that answers it.
struct PhoneDialRowCLASS {
    QuorID         idNumber;
    PhonePairCLASS prAnswer;
};

// The item that shows the number, and the item whose enabled text assets
// are the phone book's entries.
inline constexpr QuorID nidPHONE_DISPLAY = 39513;
inline constexpr QuorID nidINTERFACE_ASSET_LIST = 45309;

// The beep of each digit 0 to 9 (0 and 9 share one).
inline constexpr std::array<QuorID, 10> aidPHONE_BEEPS = {58637, 58629, 58630, 58631, 58632,
                                                          58633, 58634, 58635, 58636, 58637};

// The pairs the keyboard's digits 0 to 9 run, and Enter's.
inline constexpr std::array<PhonePairCLASS, 10> aprPHONE_KEYS = {{{43274, 43276},
                                                                  {43238, 43240},
                                                                  {43242, 43244},
                                                                  {43246, 43248},
                                                                  {43250, 43252},
                                                                  {43254, 43256},
                                                                  {43258, 43260},
                                                                  {43262, 43264},
                                                                  {43266, 43268},
                                                                  {43270, 43272}}};
inline constexpr PhonePairCLASS                 prPHONE_ENTER{57171, 57172};

// The numbers the phone knows, in the order they are tried.
inline constexpr std::array<PhoneDialRowCLASS, 13> arPHONE_DIAL_TABLE = {{{67269, {67324, 67326}},
                                                                          {67271, {67331, 67333}},
                                                                          {67273, {67338, 67340}},
                                                                          {67275, {67345, 67347}},
                                                                          {67277, {67352, 67354}},
                                                                          {67279, {67361, 67363}},
                                                                          {67281, {67368, 67370}},
                                                                          {67283, {67375, 67377}},
                                                                          {67287, {67382, 67384}},
                                                                          {67285, {67389, 67391}},
                                                                          {67289, {67398, 67400}},
                                                                          {67443, {74576, 74580}},
                                                                          {83868, {83863, 83865}}}};

// The replies: a call placed, a number too long or refused, ten digits
// outside the local area code, and the replies to unknown numbers by
// their last digit (0 to 9).
inline constexpr PhonePairCLASS                 prPHONE_CALL_PLACED{78788, 78790};
inline constexpr PhonePairCLASS                 prPHONE_REFUSED{67415, 67422};
inline constexpr PhonePairCLASS                 prPHONE_OTHER_AREA{83303, 83305};
inline constexpr PhonePairCLASS                 prPHONE_REPLY_3{67405, 67407};
inline constexpr PhonePairCLASS                 prPHONE_REPLY_1{67410, 67412};
inline constexpr PhonePairCLASS                 prPHONE_REPLY_6{67451, 67453};
inline constexpr std::array<PhonePairCLASS, 10> aprPHONE_LAST_DIGIT = {
    prPHONE_REFUSED, prPHONE_REPLY_1, prPHONE_REFUSED, prPHONE_REPLY_3, prPHONE_REFUSED,
    prPHONE_REFUSED, prPHONE_REPLY_6, prPHONE_REFUSED, prPHONE_REPLY_6, prPHONE_REPLY_6};

// The number that is refused until its variable is set and the PDA has
// progressed far enough.
inline constexpr QuorID nidPHONE_GUARDED_NUMBER = 67443;
inline constexpr QuorID nidPHONE_GUARD_VARIABLE = 2623;
inline constexpr LONG   lPHONE_GUARD_PROGRESS = 2;
