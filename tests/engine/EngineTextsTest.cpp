/*
 * Checks how numbered texts are read from a resource library, filled with arguments and shown in
 * message boxes. The fixture writes a small library to the host's drive, qfOpenTextLibrary opens
 * it, and qfLibraryText or qfReadLibraryText fetch and format one text by its number. A text that
 * cannot be had is replaced by a sentence naming its number, so the caller has something to show
 * either way. The formatting rules and the box caption are tested apart from the library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineGameAppLinksCLASS.h"
#include "engine/app/EngineTexts.h"
#include "lib/platform/PlatformText.h"
#include "tests/engine/AppStandIns.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/PeWriter.h"
#include "tests/support/TestSupport.h"

namespace {

// An error-text library of the first two text blocks (numbers 0 to 31),
// written by the project's own resource-library writer below C:\Game.
class EngineTextsTest : public ::testing::Test {
protected:
    // Needs at least 16 texts, since the first 16 are split off by iterator. Block 1 holds numbers
    // 0 to 15 and block 2 the rest, so text 20 is entry 4 of block 2.
    void WriteLibrary(const std::vector<std::string>& texts)
    {
        std::vector<std::string> first(texts.begin(), texts.begin() + 16);
        std::vector<std::string> second(texts.begin() + 16, texts.end());
        petest::Layout           layout;
        const auto               bytes = petest::Build({{6, 1, petest::TextBlock(first)}, {6, 2, petest::TextBlock(second)}},
                                                       layout);
        // The length is passed along because the library is binary: without it the string would
        // end at the first zero byte.
        host.WriteC("Game/slE.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    platformtest::PlatformHost host;
};

TEST_F(EngineTextsTest, ReadsNumberedTextsFromALibraryAndFormatsThem)
{
    // The index is the text's number; the ones not set below stay empty.
    std::vector<std::string> texts(32);
    texts[ErrText_MovieLayer] = "Movies cannot play: 100% sure";
    texts[ErrText_NotGameFile] = "That is no %s saved game";
    texts[ErrText_CannotSave] = "The game cannot be saved";
    texts[ErrText_InsertDisc] = "%s needs disc %d";
    texts[ErrText_LowDiskSpace] = "%s needs %u KB free on %s";
    WriteLibrary(texts);

    TextResourceCLASS library;
    StrCLASS          scError;
    ASSERT_TRUE(qfOpenTextLibrary(library, FileSpecCLASS("C:\\Game\\slE.dll"), scError)) << qfToStd(scError);
    EXPECT_EQ(qfToStd(qfLibraryText(&library, ErrText_MovieLayer)), "Movies cannot play: 100% sure")
        << "a text without arguments is shown as read";
    EXPECT_EQ(qfToStd(qfLibraryText(&library, ErrText_NotGameFile, pszENGINE_NAME)),
              "That is no Skyloom saved game");
    EXPECT_EQ(qfToStd(qfLibraryText(&library, ErrText_CannotSave)), "The game cannot be saved");
    // An unsigned argument is accepted for %d as well as for %u.
    EXPECT_EQ(qfToStd(qfLibraryText(&library, ErrText_InsertDisc, pszENGINE_NAME, ULONG{3})),
              "Skyloom needs disc 3");
    EXPECT_EQ(qfToStd(qfLibraryText(&library, ErrText_LowDiskSpace, pszENGINE_NAME, ULONG{375}, "C:\\Game\\")),
              "Skyloom needs 375 KB free on C:\\Game\\");

    StrCLASS scText;
    // Number 39 lies past the 32 texts written. The call reports failure but still fills the text
    // with a message that can be shown.
    EXPECT_FALSE(qfReadLibraryText(&library, ErrText_EndGameTryAgain, {}, scText));
    EXPECT_EQ(qfToStd(scText), "Text 39 is missing from the text library.");
}

TEST_F(EngineTextsTest, AMissingLibraryGivesTheBuiltInTextAndTextsNameTheirNumber)
{
    TextResourceCLASS library;
    StrCLASS          scError;
    // No library was written in this test, so the open fails and the message has to come from the
    // program itself.
    EXPECT_FALSE(qfOpenTextLibrary(library, FileSpecCLASS("C:\\Game\\slE.dll"), scError));
    EXPECT_EQ(qfToStd(scError), "Error opening required file slE.dll. Please reinstall Skyloom.");
    StrCLASS scText;
    EXPECT_FALSE(qfReadLibraryText(&library, ErrText_NotGameFile, std::span<const StrFormatArgCLASS>(), scText));
    EXPECT_EQ(qfToStd(scText), "Text 13 is missing from the text library.");
    // No library at all is a failure too, not a crash.
    EXPECT_FALSE(qfReadLibraryText(nullptr, ErrText_CannotSave, {}, scText));
}

// Texts from an edited library whose placeholders do not fit the arguments
// are shown as they stand with the arguments after them, never used as a
// pattern.
TEST(EngineTextFormat, ChecksPlaceholdersAgainstTheArguments)
{
    struct Case {
        const char* pattern;
        const char* expected;
        bool        filled;
    };
    // Each pattern gets the same two arguments, a text and the number 2. A pattern that fits is
    // filled, with %% giving one percent sign; any mismatch leaves the whole pattern as it is,
    // followed by a space and each argument, so nothing is lost to the reader.
    const Case cases[] = {
        {"%s needs disc %d", "Skyloom needs disc 2", true},
        {"%s needs disc %u", "Skyloom needs disc 2", true},
        {"100%% %s disc %d", "100% Skyloom disc 2", true},
        {"%s %s", "%s %s Skyloom 2", false},  // a text where a number is
        {"%d needs disc %d", "%d needs disc %d Skyloom 2", false},
        {"%s disc %d and %s", "%s disc %d and %s Skyloom 2", false},  // too many
        {"%s only", "%s only Skyloom 2", false},                      // too few
        {"%s disc %n", "%s disc %n Skyloom 2", false},                // not allowed
        {"%s disc %x", "%s disc %x Skyloom 2", false},
        {"%s disc %5d", "%s disc %5d Skyloom 2", false},
        {"%s disc %", "%s disc % Skyloom 2", false},
    };
    for (const Case& c : cases) {
        const StrFormatArgCLASS args[] = {pszENGINE_NAME, ULONG{2}};
        StrCLASS                scText;
        EXPECT_EQ(qfFormatLibraryText(StrCLASS(c.pattern), args, scText) != FALSE, c.filled) << c.pattern;
        EXPECT_EQ(qfToStd(scText), c.expected) << c.pattern;
    }
    // The sign counts only one way: -1 does not fit %u and is put after the text, while the
    // unsigned 2 above fits %d.
    EXPECT_EQ(qfToStd(qfFormatText(StrCLASS("%u left"), LONG{-1})), "%u left -1");
    EXPECT_EQ(qfToStd(qfFormatText(StrCLASS("%d left"), LONG{-1})), "-1 left");
}

// The engine's own boxes carry the application's name, as the start-up's
// do; without a running application, the engine's name.
TEST(EngineBoxes, AreCaptionedWithTheApplicationsName)
{
    testsupport::ScopedHost scoped;
    {
        // The block limits the application's life, so that the last check runs without one and
        // finds the plain engine name.
        apptest::AppWithStandIns fixture;
        EngineGameAppLinksCLASS  links(fixture.app);
        links.GameMessageBox(StrCLASS("The file SL.gam could not be opened."), 0);
        ASSERT_EQ(scoped.Dialogs().Requests().size(), 1u);
        EXPECT_EQ(scoped.Dialogs().Requests()[0].caption, "Skyloom 4.0");
        EXPECT_EQ(qfBoxCaption(), "Skyloom 4.0");
        // The application is shut down while the fixture still stands, before the block destroys
        // it.
        fixture.app.ExitInstance();
    }
    EXPECT_EQ(qfBoxCaption(), "Skyloom");
}

}  // namespace
