/*
 * Checks the wrapper's handling of ids, records and errors, mostly with devices that have no file
 * open. A wrapper holds one device id and one element id, while OpenCount, CloseAll and
 * SendCommand work on the table of open devices behind all wrappers. The tests therefore compare
 * both sides: what the wrapper reports, and what the table still holds or accepts. The later tests
 * cover the static helpers for rectangles and error boxes, the error texts, and the table's limit.
 */
#include "lib/media/MciWrapCLASS.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace mci_wrap_test {

namespace {

using namespace host::mci;
using Flags = MciWrapCLASS::FlagsCLASS;

class MciWrapTest : public ::testing::Test {
protected:
    // The table of open devices is shared, so a device left behind by one test would upset the
    // OpenCount checks of another.
    void TearDown() override { CloseAll(); }

    testsupport::ScopedHost m_host;
};

TEST_F(MciWrapTest, NewWrapperHoldsNoIdsAndClosesNothing)
{
    MciWrapCLASS wrap;
    EXPECT_EQ(wrap.GetDeviceID(), MCI_NODEVICE);
    EXPECT_EQ(wrap.GetElementID(), MCI_NODEVICE);
    EXPECT_FALSE(wrap.HasElement());
    // Closing with nothing open counts as success, both in the short form and in the form with
    // flags and a record.
    EXPECT_EQ(wrap.CloseDevice(), MCI_NOERR);
    EXPECT_EQ(wrap.CloseElement(), MCI_NOERR);
    Params params;
    EXPECT_EQ(wrap.CloseDevice(Flags(F_WAIT), &params), MCI_NOERR);
    EXPECT_EQ(wrap.CloseElement(Flags(F_WAIT), &params), MCI_NOERR);
}

TEST_F(MciWrapTest, OpenDeviceClosesTheDeviceOpenBefore)
{
    MciWrapCLASS wrap;
    OpenParams   open;
    open.deviceType = "waveaudio";
    ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE | F_WAIT), &open), MCI_NOERR);
    const MCIDEVICEID first = wrap.GetDeviceID();
    EXPECT_NE(first, MCI_NODEVICE);
    EXPECT_EQ(open.deviceId, first);
    EXPECT_FALSE(wrap.HasElement());

    // Opening again through the same wrapper first gives up the device it holds. The count stays
    // 1, the new id differs from the old one, and a command sent to the old id past the wrapper is
    // refused.
    ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE | F_WAIT), &open), MCI_NOERR);
    EXPECT_NE(wrap.GetDeviceID(), first);
    EXPECT_EQ(OpenCount(), 1U);
    StatusParams status;
    status.item = ITEM_READY;
    EXPECT_EQ(SendCommand(first, STATUS, F_STATUS_ITEM, &status), ERR_INVALID_DEVICE_ID);

    EXPECT_EQ(wrap.CloseDevice(), MCI_NOERR);
    EXPECT_EQ(wrap.GetDeviceID(), MCI_NODEVICE);
    EXPECT_EQ(OpenCount(), 0U);
}

TEST_F(MciWrapTest, DestructionClosesTheDevice)
{
    {
        // The inner scope ends the wrapper's life without a CloseDevice call, so only its
        // destructor can bring the count back to 0.
        MciWrapCLASS wrap;
        OpenParams   open;
        open.deviceType = "avivideo";
        ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE), &open), MCI_NOERR);
        EXPECT_EQ(OpenCount(), 1U);
    }
    EXPECT_EQ(OpenCount(), 0U);
}

TEST_F(MciWrapTest, StatusWithoutAnElementGoesToTheDevice)
{
    MciWrapCLASS wrap;
    OpenParams   open;
    // The mixed case is deliberate: type names match whatever their case.
    open.deviceType = "WaveAudio";
    ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE), &open), MCI_NOERR);
    struct Case {
        DWORD    item;
        MCIERROR error;
        ULONG    result;
    };
    const Case cases[] = {
        {ITEM_READY, MCI_NOERR, 1},
        {ITEM_MEDIA_PRESENT, MCI_NOERR, 0},
        {ITEM_MODE, MCI_NOERR, MODE_STOPPED},
        {ITEM_TIME_FORMAT, MCI_NOERR, FORMAT_MILLISECONDS},
        {ITEM_LENGTH, ERR_NO_ELEMENT, 99},  // the result is left alone on an error
        {999, ERR_UNSUPPORTED_FUNCTION, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        StatusParams status;
        status.item = c.item;
        // The record and the result start with different values, 12345 and 99. After an error the
        // result must still be 99, which shows that nothing was copied out of the record.
        status.returnValue = 12345;
        ULONG ulResult = 99;
        EXPECT_EQ(wrap.Status(Flags(F_STATUS_ITEM), &status, ulResult), c.error);
        EXPECT_EQ(ulResult, c.result);
    }
}

TEST_F(MciWrapTest, DevicesThisMachineLacksAnswerAsAbsent)
{
    struct Case {
        const char* type;
        MCIERROR    error;
    };
    const Case cases[] = {
        {"sequencer", ERR_DEVICE_NOT_INSTALLED},
        {"cdaudio", ERR_DEVICE_NOT_INSTALLED},
        {"videodisc", ERR_INVALID_DEVICE_NAME},
        {"", ERR_INVALID_DEVICE_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MciWrapCLASS wrap;
        OpenParams   open;
        open.deviceType = c.type;
        open.deviceId = 77;  // a stale id in the record must not become the wrapper's
        EXPECT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE | F_WAIT), &open), c.error);
        EXPECT_EQ(wrap.GetDeviceID(), MCI_NODEVICE);
        EXPECT_EQ(open.deviceId, MCI_NODEVICE);
        // The static form reports through the pointer. On failure it overwrites the 55 with
        // MCI_NODEVICE, so a caller can't mistake an old id for an open device.
        MCIDEVICEID id = 55;
        EXPECT_EQ(MciWrapCLASS::OpenDevice(Flags(F_OPEN_TYPE), &open, &id), c.error);
        EXPECT_EQ(id, MCI_NODEVICE);
    }
    EXPECT_EQ(OpenCount(), 0U);
}

TEST_F(MciWrapTest, CommandsCheckTheIdAndTheRecord)
{
    MciWrapCLASS wrap;
    OpenParams   open;
    open.deviceType = "waveaudio";
    ASSERT_EQ(wrap.OpenDevice(Flags(F_OPEN_TYPE), &open), MCI_NOERR);
    Params plain;
    // Commands for the element go nowhere without one.
    EXPECT_EQ(wrap.Stop(Flags(F_WAIT), &plain), ERR_INVALID_DEVICE_ID);
    // A record of the wrong kind, or none, for a command that reads it.
    EXPECT_EQ(wrap.SendDevice(STATUS, Flags(F_STATUS_ITEM), &plain), ERR_BAD_PARAMETERS);
    // A missing record gives the same error as one of the wrong kind; it is not read.
    EXPECT_EQ(wrap.SendDevice(STATUS, Flags(F_STATUS_ITEM), nullptr), ERR_BAD_PARAMETERS);
    EXPECT_EQ(wrap.SendDevice(LOAD, Flags(), &plain), ERR_BAD_PARAMETERS);
    EXPECT_EQ(wrap.SendDevice(OPEN, Flags(F_OPEN_ELEMENT), &plain), ERR_BAD_PARAMETERS);
    // The device plays nothing until a file is open on it.
    EXPECT_EQ(wrap.SendDevice(PLAY, Flags(), &plain), ERR_NO_ELEMENT);
    // Opening the door of an audio disc drive is not pretended.
    SetParams set;
    EXPECT_EQ(wrap.Set(Flags(F_SET_DOOR_OPEN | F_WAIT), &set), ERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(wrap.Set(Flags(F_SET_TIME_FORMAT), &set), MCI_NOERR);
    EXPECT_EQ(SendCommand(12345, CLOSE, F_WAIT, &plain), ERR_INVALID_DEVICE_ID);
    // The class-level open may be asked for no id: the record still has it.
    OpenParams other;
    other.deviceType = "avivideo";
    // With a null id pointer the caller finds the id in the record, and needs it there, as no
    // wrapper will close this device.
    EXPECT_EQ(MciWrapCLASS::OpenDevice(Flags(F_OPEN_TYPE), &other, nullptr), MCI_NOERR);
    EXPECT_EQ(MciWrapCLASS::CloseDevice(other.deviceId, Flags(F_WAIT), &plain), MCI_NOERR);
    // A failed query leaves the caller's rectangle alone.
    DgvRectParams where;
    where.rect = {1, 2, 3, 4};
    // The rectangle differs from the one in the record in every field, so a copy made in spite of
    // the error would show.
    RectCLASS rc(5, 6, 7, 8);
    EXPECT_EQ(wrap.Where(Flags(), &where, rc), ERR_INVALID_DEVICE_ID);
    EXPECT_EQ(rc, RectCLASS(5, 6, 7, 8));
}

TEST_F(MciWrapTest, RectanglesConvertBothWays)
{
    // The columns are the corners given, the same as origin and size, and the corners rebuilt from
    // that. Sizes lose their sign: in the third case 10 - 50 is stored as height 40, and going
    // back gives bottom = 50 + 40 = 90. An empty width stays 0.
    struct Case {
        host::RECT rc;
        host::RECT mci;
        host::RECT back;
    };
    const Case cases[] = {
        {{10, 20, 110, 220}, {10, 20, 100, 200}, {10, 20, 110, 220}},
        {{110, 20, 10, 220}, {110, 20, 100, 200}, {110, 20, 210, 220}},
        {{0, 50, 0, 10}, {0, 50, 0, 40}, {0, 50, 0, 90}},
    };
    for (const Case& c : cases) {
        const host::RECT mci = MciWrapCLASS::RectToMci(c.rc);
        EXPECT_EQ(mci.left, c.mci.left);
        EXPECT_EQ(mci.top, c.mci.top);
        EXPECT_EQ(mci.right, c.mci.right);
        EXPECT_EQ(mci.bottom, c.mci.bottom);
        const host::RECT back = MciWrapCLASS::MciToRect(mci);
        EXPECT_EQ(back.left, c.back.left);
        EXPECT_EQ(back.top, c.back.top);
        EXPECT_EQ(back.right, c.back.right);
        EXPECT_EQ(back.bottom, c.back.bottom);
    }
}

TEST_F(MciWrapTest, ShowErrorNamesTheCommand)
{
    char text[128];
    // The expected wording is fetched from ErrorText, so the test checks how the box is put
    // together and doesn't depend on the message itself.
    ASSERT_TRUE(ErrorText(ERR_DEVICE_NOT_INSTALLED, text, sizeof text));
    struct Case {
        DWORD       command;
        const char* name;
    };
    const Case cases[] = {
        {OPEN, "MCI_OPEN"},
        {CLOSE, "MCI_CLOSE"},
        {PLAY, "MCI_PLAY"},
        {WINDOW, "MCI_WINDOW"},
        {SET, "Unknown Command"},
        {STATUS, "Unknown Command"},
        {SETAUDIO, "Unknown Command"},
    };
    // Only some commands have a name in the box; SET, STATUS and SETAUDIO fall to the general
    // wording. The requests are cleared on each pass so that exactly one box must be found.
    for (const Case& c : cases) {
        m_host.Dialogs().ClearRequests();
        MciWrapCLASS::ShowError(ERR_DEVICE_NOT_INSTALLED, c.command);
        ASSERT_EQ(m_host.Dialogs().Requests().size(), 1U);
        const host::MessageBoxRequest& box = m_host.Dialogs().Requests()[0];
        EXPECT_EQ(box.text, std::string(c.name) + " \n\n" + text);
        EXPECT_EQ(box.style & host::Box::ICONSTOP, host::Box::ICONSTOP);
    }
    m_host.Dialogs().ClearRequests();
    // The no-error code must bring up no box at all, even for a command that has a name.
    MciWrapCLASS::ShowError(MCI_NOERR, PLAY);
    EXPECT_TRUE(m_host.Dialogs().Requests().empty());
}

TEST_F(MciWrapTest, ErrorTextsFitTheBuffer)
{
    // Eight bytes hold seven characters and the closing zero, so the text is cut to "The fil" and
    // the call still succeeds. An unknown code fails and empties the buffer, and a size of 0
    // fails.
    char text[8];
    EXPECT_TRUE(ErrorText(ERR_FILE_NOT_FOUND, text, sizeof text));
    EXPECT_STREQ(text, "The fil");
    EXPECT_FALSE(ErrorText(4242, text, sizeof text));
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(ErrorText(ERR_FILE_NOT_FOUND, text, 0));
}

}  // namespace

namespace {

TEST(MciTable, OpensAtMost64AtOnce)
{
    testsupport::ScopedHost host;
    OpenParams              open;
    open.deviceType = "waveaudio";
    // One record serves all 64 opens and each overwrites its id, so the devices can't be closed
    // one by one afterwards; CloseAll does it.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(SendCommand(NO_DEVICE, OPEN, F_OPEN_TYPE, &open), MCI_NOERR) << i;
    // The 65th open fails and also clears the id that the 64th left in the record.
    EXPECT_EQ(SendCommand(NO_DEVICE, OPEN, F_OPEN_TYPE, &open), ERR_TOO_MANY_DEVICES);
    EXPECT_EQ(open.deviceId, NO_DEVICE);
    CloseAll();
    EXPECT_EQ(OpenCount(), 0U);
}

}  // namespace

}  // namespace mci_wrap_test
