#pragma once

#include <array>
#include <string>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "tools/titlewriter/GameWorldWriter.h"

namespace titlewriter {

// The numbers of the phone's dialling table, in table order: ten local
// numbers, one of another area code, the guarded number and a long one.
inline constexpr std::array<const char*, 13> kPhoneDialNumbers = {
    "2065550101", "2065550102", "2065550103", "2065550104", "2065550105", "2065550106", "2065550107",
    "2065550108", "2065550109", "2065550110", "3605550111", "2065550199", "18005550123"};
// The phone book's entries (the third is disabled).
inline constexpr std::array<const char*, 4> kPhoneBookEntries = {"HARLOW INN 2065550101", "DR. ODELL VEY 2065550105",
                                                                 "UNLISTED 2065550177", "MARA QUILL 3605550111"};

// What the device screens get: the movie file every beep plays (no beep
// assets when empty), and how many pages the Bible and the journal have.
struct PhoneScreensPlan {
    std::string beepFile;
    ULONG       biblePages = 3;
    ULONG       journalEntries = 5;
};

// The ids the builder hands out itself.
struct PhoneScreensIds {
    QuorID phoneLayout = 0;
    QuorID bibleLayout = 0;
    QuorID journalLayout = 0;
    QuorID keyItem = 0;      // a key of the phone's keypad
    QuorID hiddenEntry = 0;  // the disabled phone-book entry
};

// Adds the phone, the Bible and the journal to the world: their layouts and
// items, the phone book, the dialling table's numbers, the beeps, every
// trigger and action list the phone and "PDAEscape" run (each list one
// empty script-function call) and the phone's guard variable, all at the
// ids the screens name. The static database must stand below the
// phone's display item (39513), the dynamic one below the guard variable
// (2623); both go on above the last id added.
void AddPhoneScreens(GameWorldWriter& world, const PhoneScreensPlan& plan, PhoneScreensIds& ids);

}  // namespace titlewriter
