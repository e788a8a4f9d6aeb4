// Every stored field of every object of a world survives the operations
// that move records and blocks to new places: saving as a copy, a
// compacting commit and the upgrade of an older dynamic file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "gamedata/SLPlayerCLASS.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "tests/gamedata/SavedGameWorld.h"
#include "tests/gamedata/StartupWorld.h"

namespace {

using gdtest::GameWorld;

// A record stream that keeps what an object writes as text, leaving out
// what depends on where things lie in the file: the record flags, block
// and list positions and list locations. Being unbuffered, it gets the
// bytes of every blob and text block in place of their positions.
class FieldDigestStream final : public CQuorStream {
public:
    // One fixed format for every digest: objects of a format-5 world and of its upgraded copy are
    // written out alike and can be compared. The base class is handed the address of m_format,
    // which is therefore a member and lives as long as the stream.
    FieldDigestStream() : m_format(kSLCurrentFormat, 0x501) { setWriteFormat(&m_format); }

    const std::string& Text() const { return m_text; }

    ULONG   getKind() override { return 0; }
    ULONG   getLength() override { return 0; }
    Boolean isBuffered() override { return FALSE; }

    // Reading is a mistake on the test's side. It is recorded as a failure without throwing, so
    // the remaining objects are still digested.
    void    readBytes(void*, ULONG, ULONG) override { ADD_FAILURE(); }
    void    readChars(void*, SHORT, ULONG) override { ADD_FAILURE(); }
    BYTE*   readBlock(ULONG, ULONG&, ULONG) override { return Fail<BYTE*>(nullptr); }
    Boolean readBoolean(ULONG) override { return Fail<Boolean>(FALSE); }
    BYTE    readChar(ULONG) override { return Fail<BYTE>(0); }
    DOUBLE  readDouble(ULONG) override { return Fail<DOUBLE>(0); }
    void    readRawShort(void*, ULONG) override { ADD_FAILURE(); }
    float   readFloat(ULONG) override { return Fail<float>(0); }
    QuorID  readIDValue(ULONG) override { return Fail<QuorID>(0); }
    LONG    readLong(ULONG) override { return Fail<LONG>(0); }
    DOUBLE  readExtended(ULONG) override { return Fail<DOUBLE>(0); }
    void    readPString(CHAR*, SHORT, ULONG) override { ADD_FAILURE(); }
    SHORT   readShort(ULONG) override { return Fail<SHORT>(0); }
    void    readText(void*, ULONG, ULONG) override { ADD_FAILURE(); }
    ULONG   readType(ULONG) override { return Fail<ULONG>(0); }
    ULONG   readULong(ULONG) override { return Fail<ULONG>(0); }
    USHORT  readUShort(ULONG) override { return Fail<USHORT>(0); }

    void writeBytes(const void* buffer, ULONG length, ULONG tag) override { Bytes(tag, buffer, length); }
    void writeChars(const void* buffer, SHORT count, ULONG tag) override
    {
        // What arrives under this tag is dropped; the other character fields are kept byte by
        // byte.
        if (tag != QuorCode("QPfl"))
            Bytes(tag, buffer, ULONG(count));
    }
    // The unnamed argument is ignored; the content and its length are what must survive a move.
    void writeBlock(const void* data, ULONG, ULONG length, ULONG tag) override { Bytes(tag, data, length); }
    void writeBoolean(Boolean value, ULONG tag) override { Value(tag, value ? 1 : 0); }
    // Reduced to one byte, so -1 and 255 both enter the text as 255.
    void writeChar(LONG value, ULONG tag) override { Value(tag, value & 0xFF); }
    void writeDouble(const DOUBLE* value, ULONG tag) override { Value(tag, LLONG(*value)); }
    void writeRawShort(const void* source, ULONG tag) override { Bytes(tag, source, 2); }
    void writeFloat(const float* value, ULONG tag) override { Value(tag, LLONG(*value)); }
    void writeIDValue(QuorID id, ULONG tag) override
    {
        // Values under this one tag are dropped. Ids written under other tags stay in the text, so
        // a link that came to name another object would show as a difference.
        if (tag != QuorCode("ID  "))
            Value(tag, id);
    }
    void writeLong(LONG value, ULONG tag) override { Value(tag, value); }
    void writeExtended(const DOUBLE* value, ULONG tag) override { Value(tag, LLONG(*value)); }
    void writePString(const CHAR* text, SHORT, ULONG tag) override { m_text += Tag(tag) + text + "\n"; }
    void writeShort(SHORT value, ULONG tag) override { Value(tag, value); }
    void writeText(const void* buffer, ULONG length, ULONG tag) override { Bytes(tag, buffer, length); }
    void writeType(ULONG code, ULONG tag) override { Value(tag, code); }
    void writeULong(ULONG value, ULONG tag) override
    {
        // Untagged values and those under "vers" may differ between two files that hold the same
        // fields, so they stay out of the text. A position written under a tag of its own would
        // have to be excluded here as well.
        if (tag != kQuorNullTag && tag != QuorCode("vers"))
            Value(tag, value);
    }
    void writeUShort(USHORT value, ULONG tag) override { Value(tag, value); }

private:
    // Lets a reader that must return something record the failure and still give back a value of
    // its own type.
    template <class T>
    static T Fail(T value)
    {
        ADD_FAILURE() << "the digest stream is never read";
        return value;
    }
    static std::string Tag(ULONG tag) { return std::to_string(tag) + "="; }
    // A short of -1 under tag 104 adds "104=-1 ". With the tag in front, the same value under
    // another tag makes a different text.
    void               Value(ULONG tag, LLONG value) { m_text += Tag(tag) + std::to_string(value) + " "; }
    // Bytes are written as decimal numbers, so zeros and unprintable characters remain visible:
    // 0x61, 0xFE under tag 7 gives "7=[97,254,] ". An empty block gives "7=[] " and its pointer is
    // not read.
    void               Bytes(ULONG tag, const void* data, ULONG length)
    {
        m_text += Tag(tag) + "[";
        const auto* bytes = static_cast<const BYTE*>(data);
        for (ULONG i = 0; i < length; ++i)
            m_text += std::to_string(bytes[i]) + ",";
        m_text += "] ";
    }

    CQuorFileFormat m_format;
    std::string     m_text;
};

// The game-data classes a world can hold, each with whether it lives in the
// dynamic database.
constexpr LONG kStoredClasses[] = {
    kSLTitleClass,
    kSLNodeClass,
    kSLLocationClass,
    kSLViewPointClass,
    kSLViewClass,
    kSLCharacterClass,
    kSLCharViewClass,
    kSLCharViewListClass,
    kSLNameClass,
    kSLConversationClass,
    kSLConversationListClass,
    kSLNavClass,
    kSLNavListClass,
    kSLAssetRefClass,
    kSLAssetRefListClass,
    kSLExplorableClass,
    kSLExplorableListClass,
    kSLHotSpotClass,
    kSLHotSpotListClass,
    kSLStdHotSpotListClass,
    kSLAssetCategoryClass,
    kSLCursorClass,
    kSLDefaultCursorsClass,
    kSLDefaultHotSpotsClass,
    kSLActionClass,
    kSLActionListClass,
    kSLBlobClass,
    kSLPlayerClass,
    kSLEnabledClass,
    kSLActionIconClass,
    kSLEmotionIconClass,
    kSLEvidenceIconClass,
    kSLIdeaIconClass,
    kSLInventoryClass,
    kSLIdeaMapClass,
    kSLIdeaMapListClass,
    kSLIFaceLayoutClass,
    kSLInterfaceItemClass,
    kSLStringClass,
    kSLTriggerClass,
    kSLTriggerListClass,
    kSLVariableClass,
    kSLStdActionClass,
    kSLStdActionListClass,
    kSLConversationHistoryClass,
    kSLGameStateClass,
    kSLPDANotesClass,
    kSLPhotoClass,
    kSLEmailClass,
    kSLURLClass,
};

// The last condition takes a whole run of neighbouring class ids, so a class given an id inside
// that run counts as dynamic without being named here.
bool IsDynamic(LONG classID)
{
    return classID == kSLPersistentListClass || classID == kSLBlobClass || classID == kSLEnabledClass ||
           classID == kSLStringClass || classID == kSLVariableClass ||
           (classID >= kSLConversationHistoryClass && classID <= kSLEmailPendingClass);
}

using Digest = std::map<std::pair<LONG, QuorID>, std::string>;

// The fields of every object of every class, by class and id.
Digest DigestOf(SLGameDataCLASS& gameData)
{
    // The pair of class and id is the key under which an object is found again after the move; its
    // fields are the value compared.
    Digest digest;
    for (const LONG classID : kStoredClasses)
        qfForEachObject<CQuorPersist>(&gameData, classID, [&](CQuorPersist& object) {
            // A new stream per object keeps the texts apart. Writing the object into it leaves the
            // database's files alone.
            FieldDigestStream stream;
            object.writeObject(stream, 0);
            digest[{classID, object.getID()}] = stream.Text();
        });
    return digest;
}

// A world with an object of every stored class: the start-up world (places,
// a trigger with its actions, an enable record, a variable), the saved game
// with its dialogue, and the rest one by one, among them a blob variable.
void BuildWorld(GameWorld& world)
{
    // Made first, so that freeing them leaves holes early in both files
    // that later records and blocks move into.
    const std::string long_text(300, 'x');
    // One long name and one long string, 300 characters each, so that a hole opens in the static
    // file and another in the dynamic one. FreeSomeObjects removes the first id of these two
    // classes and relies on these objects being made before others of their kind.
    world.AddName(long_text.c_str(), long_text.c_str());
    tPersistentRef<SLStringCLASS> early(new SLStringCLASS(long_text.c_str()));
    world.Add(early);
    const gdtest::StartupWorld startup(world);
    gdtest::AddSavedGame(world);
    SLGameDataCLASS& gd = world.Data();

    auto title = world.Find<SLTitleCLASS>(kSLTitleClass, startup.titleId);
    auto text = gdtest::GameWorldValues(world).AddVariable("text", title.m_pObject);
    text->SetStr("a string value", &gd);

    auto south = world.Find<SLViewCLASS>(kSLViewClass, startup.southId);
    // A way from the view back to itself is enough: the test needs a stored object with a
    // rectangle and links, not a place to go.
    gdtest::GameWorldPlaces(world).AddNav(*south.m_pObject, *south.m_pObject, RectCLASS(1, 2, 30, 40));
    world.AddName("A name", "and its description");

    tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
    EXPECT_TRUE(gd.AddSLObject(explorable.m_pObject, south.m_pObject));
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    world.Add(cursor);
    cursor->SetName("Hand", &gd);
    tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
    world.Add(hotSpot);
    tPersistentRef<SLHotSpotListCLASS> hotSpots(SLHotSpotListCLASS::Create());
    world.Add(hotSpots);
    // With an entry in the list, its digest covers list contents and not just an empty list.
    EXPECT_TRUE(hotSpots->GetStashList().Add(hotSpot.m_pObject));
    // Takes raw pointers straight from Create. The reference that comes with each of them is given
    // back once the world has been handed the object, so nothing is left to release at the call.
    const auto addEach = [&](std::initializer_list<CQuorPersist*> objects) {
        for (CQuorPersist* object : objects) {
            world.Add(object);
            object->release();
        }
    };
    addEach({SLCharacterCLASS::Create(), SLPlayerCLASS::Create(), SLAssetCategoryCLASS::Create(),
             SLDefaultCursorsCLASS::Create(), SLDefaultHotSpotsCLASS::Create(), SLStdActionCLASS::Create(),
             tSLIconKindCLASS<kSLActionIconClass>::Create(), tSLIconKindCLASS<kSLEmotionIconClass>::Create(),
             tSLIconKindCLASS<kSLEvidenceIconClass>::Create(), tSLIconKindCLASS<kSLIdeaIconClass>::Create(),
             tSLIconKindCLASS<kSLInventoryClass>::Create(), SLCharViewListCLASS::Create(),
             SLStdHotSpotListCLASS::Create(), SLStdActionListCLASS::Create()});
    // A second string, which stays when the early one is removed; the names added later do the
    // same for the name class.
    tPersistentRef<SLStringCLASS> kept(new SLStringCLASS("a string"));
    world.Add(kept);

    // Last, so that their blocks end the files: a timer action and a blob
    // variable.
    auto                        blobVariable = gdtest::GameWorldValues(world).AddVariable("blob", title.m_pObject);
    // The content ends in two zero bytes and the length is passed along, so a copy that stopped at
    // the first zero would lose part of it and change the digest.
    const BYTE                  bytes[] = {0x61, 0xFE, 0x00, 0x00};
    tPersistentRef<SLBlobCLASS> blob(new SLBlobCLASS(bytes, 4));
    EXPECT_TRUE(gd.AddSLObject(blob.m_pObject, blobVariable.m_pObject));
    tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
    world.Add(triggers);
    // The title refers to the list by database id, so the list has to be added before this line.
    title->SetTriggerListDbId(triggers->getID(), SLTitleCLASS::Tag_TriggerListId);
    auto                     trigger = gdtest::GameWorldValues(world).AddTrigger(*triggers.m_pObject, SLEventKindCLASS::Event_ObjectActivation);
    gdtest::GameWorldActions actions(world);
    // The chain is built from the top: the trigger goes into the list, the action list belongs to
    // the trigger, and the timer action goes into that action list.
    auto                     list = actions.AddActionList(*trigger.m_pObject);
    auto                     timer = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Timer);
    timer->SetTimerNumber(3);
    // Number and duration are set on the action after it was added. Nothing is committed at this
    // point; the caller's Commit brings the finished world into the files.
    timer->SetTimerDuration(MilliSecCLASS(5000));
}

// Frees the first name object and string, so that the files have holes to
// close.
void FreeSomeObjects(GameWorld& world)
{
    // One class from each database: names live in the static file, strings in the dynamic one.
    for (const LONG classID : {kSLNameClass, kSLStringClass}) {
        const auto ids = qfObjectIds(&world.Data(), classID);
        // In a helper these checks end only the helper. The failure is recorded and the calling
        // test runs on.
        ASSERT_FALSE(ids.empty());
        tPersistentRef<CQuorPersist> object(FindSLObject<CQuorPersist>(classID, ids.front(), &world.Data()));
        ASSERT_NE(object.m_pObject, nullptr);
        world.Data().RemoveFromDatabase(object.m_pObject);
    }
}

// One way of moving the records, with what the test must know to judge it: the format the world
// starts in and which of its files are rewritten.
struct RoundTrip {
    const char* what;
    ULONG       format;
    // Moves the world (committed and open) to its new files and answers the
    // static path of the result, closed.
    std::function<std::string(GameWorld&)> move;
    bool                                   dynamicOnly;  // the upgrade rewrites only the dynamic file
};

// For each trip a fresh world is built, committed, given holes and committed again. Its digest is
// taken before the move and compared, object by object, with that of the files the move produced.
TEST(WorldRoundTrip, EveryFieldOfEveryClassSurvivesSaveAsCompactionAndUpgrade)
{
    const RoundTrip trips[] = {
        {"save as a copy", kSLCurrentFormat,
         [](GameWorld& world) {
             // Reopening first makes the copy start from what the files hold, not from objects
             // still in memory.
             world.Reopen();
             const std::string path = world.env.path("Copy.hdb");
             EXPECT_TRUE(world.Data().SaveAs(FileSpecCLASS(path.c_str())));
             // Both files are closed before the path is handed back, since the test opens that
             // path with a data object of its own.
             world.Close();
             return path;
         },
         false},
        {"compacting commit", kSLCurrentFormat,
         [](GameWorld& world) {
             world.Reopen();
             // TRUE asks for the compacting form of the commit, which closes the holes left by the
             // freed objects. The files keep their path, so the world's own is returned.
             EXPECT_TRUE(world.Data().Commit(TRUE));
             world.Close();
             return world.StaticPath();
         },
         false},
        {"upgrade of a format-5 file", 5,
         [](GameWorld& world) {
             world.Reopen();  // opens as the running program does: upgrades
             world.Close();
             return world.StaticPath();
         },
         true},
    };
    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.what);
        GameWorld world("World", trip.format);
        BuildWorld(world);
        // Two commits are needed: the first gives the records their places in the files, and the
        // second, after the removal, leaves gaps among them.
        ASSERT_TRUE(world.Commit());
        FreeSomeObjects(world);
        ASSERT_TRUE(world.Commit());
        const Digest before = DigestOf(world.Data());
        // Guards the comparison itself. A class without an object in the world would pass
        // unnoticed, so a new entry in kStoredClasses fails here until BuildWorld makes one.
        for (const LONG classID : kStoredClasses)
            EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](const auto& e) { return e.first.first == classID; }))
                << "the world holds no object of class " << classID;

        const std::string path = trip.move(world);
        SLGameDataCLASS   moved{FileSpecCLASS(path.c_str())};
        ASSERT_TRUE(moved.Open(SLGameDataCLASS::DBMode_ReadWrite)) << static_cast<const CHAR*>(moved.GetOpenError());
        // Lookups that are not given a data object use the current one, so it has to be the moved
        // world while its objects are read.
        SLGameDataCLASS::SetCurrent(&moved);
        const Digest after = DigestOf(moved);
        for (const auto& [key, fields] : before) {
            // The upgrade leaves the static file as it is, so objects stored there say nothing
            // about this trip.
            if (trip.dynamicOnly && !IsDynamic(key.first))
                continue;
            const auto found = after.find(key);
            if (found == after.end()) {
                // Reported and skipped, so that one run names all lost or changed objects instead
                // of the first.
                ADD_FAILURE() << "class " << key.first << " id " << key.second << " is gone";
                continue;
            }
            EXPECT_EQ(found->second, fields) << "class " << key.first << " id " << key.second;
        }
        if (!trip.dynamicOnly) {
            // The loop finds objects that are lost or altered; equal counts then rule out extra
            // ones in the new files.
            EXPECT_EQ(after.size(), before.size());
        }
        moved.CloseFiles();
        // The moved data object is destroyed at the end of this pass, so the current one is set
        // back to the world, which was declared earlier and outlives it.
        SLGameDataCLASS::SetCurrent(&world.Data());
    }
}

}  // namespace
