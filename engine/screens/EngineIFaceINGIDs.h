#pragma once

#include <array>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the person-records terminal
// names: its items, texts, variables, (trigger, action list) pairs and
// tables.
namespace EngineIFaceING {

inline constexpr QuorID idENTRY = 50742;    // shows the typed text
inline constexpr QuorID idCARET = 64481;    // moved behind the typed text
inline constexpr QuorID idREPLY = 58344;    // replies and the record text
inline constexpr QuorID idFORWARD = 36320;  // shown while a record can be forwarded

// The eight field labels and the eight field values of a record.
inline constexpr std::array<QuorID, 8> aidLABELS = {35551, 35553, 35554, 35555, 35556, 35557, 35558, 35559};
inline constexpr std::array<QuorID, 8> aidVALUES = {35560, 35562, 35563, 35564, 35565, 35566, 35567, 35568};

// One person: the item listing the terminal code and the names that find
// the person, the item listing the eight field values, the picture and
// frame items, and the record text (0: the common one).
struct PersonRow {
    QuorID idLookup;
    QuorID idRecord;
    QuorID idPicture;
    QuorID idFrame;
    QuorID idText;
};

inline constexpr ULONG ulPERSONS = 60;

inline constexpr std::array<PersonRow, ulPERSONS> arDATA_TABLE = {{
    {60627, 79934, 15286, 15124, 0},
    {60628, 79936, 17337, 15122, 0},
    {60629, 79937, 17339, 15124, 81304},
    {60630, 79938, 17341, 15122, 81305},
    {60631, 79939, 17343, 15124, 0},
    {60632, 79940, 17345, 15122, 0},
    {60633, 79941, 17347, 15124, 81321},
    {60634, 79942, 17349, 15122, 81308},
    {60635, 79943, 17351, 15124, 81320},
    {60636, 79944, 17353, 15122, 0},
    {60637, 79945, 17355, 15124, 0},
    {60638, 79946, 17357, 15122, 0},
    {60639, 79947, 17359, 15124, 81310},
    {60640, 79948, 17361, 15122, 81311},
    {60641, 79949, 17363, 15124, 0},
    {60642, 79950, 50591, 15124, 81306},
    {60643, 79951, 50589, 15122, 81307},
    {60644, 79952, 50587, 15124, 81309},
    {80008, 79994, 79806, 15122, 69917},
    {88599, 88600, 79818, 15124, 88643},
    {89079, 89080, 79830, 15122, 89077},
    {80011, 79972, 79810, 15124, 70043},
    {80025, 79986, 79840, 15124, 70007},
    {80015, 79976, 79822, 15124, 82206},
    {80019, 79980, 79836, 15122, 70061},
    {80009, 79970, 80362, 15124, 69935},
    {80027, 79988, 79844, 15122, 70099},
    {80010, 79971, 79846, 15122, 69953},
    {80013, 79974, 79814, 15122, 69971},
    {80014, 79975, 79816, 15124, 69989},
    {80016, 79977, 79820, 15122, 70117},
    {80018, 79979, 79826, 15124, 70025},
    {80022, 79983, 79832, 15124, 70080},
    {80024, 79985, 79838, 15122, 70135},
    {88597, 88598, 79828, 15122, 88637},
    {89596, 89597, 79824, 15124, 89578},
    {89598, 89599, 79848, 15122, 89594},
    {80017, 79978, 80366, 15122, 86076},
    {80020, 79981, 79852, 15124, 86106},
    {80021, 79982, 79933, 15122, 86094},
    {80023, 79984, 79919, 15124, 86096},
    {80026, 79987, 79896, 15122, 86090},
    {80030, 79993, 79929, 15124, 86112},
    {80031, 79991, 79911, 15122, 86098},
    {80032, 79992, 79892, 15124, 86100},
    {87503, 87504, 79915, 15122, 86078},
    {87505, 87506, 79900, 15124, 86092},
    {87507, 87508, 79894, 15122, 86086},
    {87515, 87516, 79906, 15124, 86080},
    {87517, 87518, 79925, 15124, 86088},
    {87523, 87524, 79898, 15122, 86082},
    {87525, 87526, 79902, 15124, 86108},
    {87527, 87528, 79913, 15122, 86084},
    {87535, 87536, 79927, 15124, 86102},
    {87537, 87538, 79921, 15122, 86074},
    {87539, 87540, 79904, 15124, 86072},
    {87541, 87542, 79917, 15122, 86110},
    {87543, 87544, 79931, 15124, 86104},
    {90721, 90722, 80368, 15122, 90727},
    {91148, 91149, 79923, 15124, 91154},
}};

// The record text of a person whose row names none.
inline constexpr QuorID idCOMMON_RECORD_TEXT = 38133;

// A telephone text (ending in a ten-digit number) and what it finds: a
// person, or one of the two fixed replies.
struct PhoneRow {
    QuorID idText;
    LONG   lResult;
};
inline constexpr LONG lPHONE_REFUSED = -1;  // reply 42225 and its pair
inline constexpr LONG lPHONE_UNKNOWN = -2;  // reply 89863

inline constexpr std::array<PhoneRow, 12> arPHONE_TABLE = {{
    {67269, 0},
    {67271, 1},
    {67273, 2},
    {67275, 10},
    {67279, 3},
    {67281, 17},
    {67283, 7},
    {67287, 12},
    {89560, 15},
    {89562, 16},
    {67441, lPHONE_REFUSED},
    {83868, lPHONE_UNKNOWN},
}};

// The special entries and their replies.
inline constexpr QuorID idSPECIAL_G = 88648;
inline constexpr QuorID idSPECIAL_Z = 88650;
inline constexpr QuorID idSPECIAL_Z_REPLY = 88652;
inline constexpr QuorID idNOTE_SPECIAL_G = 63294;  // the notepad note special entry G enables

// Fixed texts.
inline constexpr QuorID idNO_MATCH = 58348;  // also the article search's
inline constexpr QuorID idRESTRICTED_REPLY = 91191;
inline constexpr QuorID idREFUSED_REPLY = 42225;
inline constexpr QuorID idUNKNOWN_REPLY = 89863;
inline constexpr QuorID idRESTRICTED_RECORD = 58350;

// Variables.
inline constexpr QuorID idVAR_PERSON13_FINDABLE = 2107;
inline constexpr QuorID idVAR_SPECIAL_G_FOUND = 4713;
inline constexpr QuorID idVAR_PHONE_REFUSED = 5051;
inline constexpr QuorID idVAR_RESTRICTED = 5095;

// The one person whose names find nothing unless variable 2107 allows it,
// and the one DisplayPerson shows.
inline constexpr ULONG ulRESTRICTED_PERSON = 13;
inline constexpr ULONG ulDISPLAYED_PERSON = 3;

// (trigger, action list) pairs.
struct ActionPair {
    QuorID idTrigger;
    QuorID idActionList;
};
inline constexpr ActionPair pairENTER = {40395, 40838};
inline constexpr ActionPair pairFOUND = {90693, 90694};      // also the article search's
inline constexpr ActionPair pairNOT_FOUND = {90037, 90038};  // also the article search's
inline constexpr ActionPair pairFIRST_DISPLAY = {90359, 90360};
inline constexpr ActionPair pairPHONE_REFUSED = {75766, 75767};

// A forwardable record text and the item listing one reply per e-mail
// contact.
struct ReplyRow {
    QuorID idForward;
    QuorID idReplies;
};
inline constexpr std::array<ReplyRow, 18> arREPLY_TABLE = {{
    {37564, 63666},
    {37568, 63668},
    {37572, 63674},
    {37576, 63678},
    {37578, 63684},
    {37582, 63686},
    {37586, 63688},
    {37590, 63690},
    {37594, 63692},
    {37598, 63694},
    {37602, 63696},
    {37606, 63698},
    {37610, 63700},
    {37614, 63702},
    {37618, 63704},
    {50608, 64582},
    {50592, 64583},
    {50624, 64584},
}};

}  // namespace EngineIFaceING
