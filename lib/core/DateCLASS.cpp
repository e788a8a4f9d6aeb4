/*
 * Converts between year, month and day fields and a single day number, and does all date
 * arithmetic on that number. Fields coming in are either rejected by IsValid or clamped by
 * ToJulian; the field getters and text forms go back through the static GetYMD, so each such call
 * repeats the whole conversion. The stash form is the day number alone. The self-test checks the
 * stored round trip just when a database is current.
 */
#include "lib/core/DateCLASS.h"

#include <array>
#include <cstdio>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StashBufferCLASS.h"
#include "lib/core/StashRoundTripCLASS.h"
#include "lib/core/TimeSpanCLASS.h"

namespace {

constexpr ULONG ulSTASH_SIZE = 4;

// February is held as 28 here; GetDaysInMonth answers 29 itself before it looks at the table.
constexpr std::array<ULONG, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};

using ULong = unsigned long;  // the printf type of the views

// The full English month name; empty outside months 1 to 12.
const char* MonthName(ULONG ulMonth)
{
    return ulMonth >= 1 && ulMonth <= 12 ? kMonthNames[ulMonth - 1] : "";
}

// A one-field record stream in memory for the self-test's store-and-reload.
class ScratchStream final : public StashStreamCLASS {
public:
    ULONG getLength() override { return ulSTASH_SIZE; }
    // The last argument is ignored in both directions: each call starts at the first byte, so a
    // second write replaces the record. Bytes asked for past the four held read as zero.
    void  readBytes(void* pBuffer, ULONG ulLength, ULONG) override
    {
        auto* pby = static_cast<BYTE*>(pBuffer);
        for (ULONG i = 0; i < ulLength; ++i)
            pby[i] = i < m_aby.size() ? m_aby[i] : 0;
    }
    void writeBytes(const void* pBuffer, ULONG ulLength, ULONG) override
    {
        const auto* pby = static_cast<const BYTE*>(pBuffer);
        for (ULONG i = 0; i < ulLength && i < m_aby.size(); ++i)
            m_aby[i] = pby[i];
    }

    std::array<BYTE, ulSTASH_SIZE> m_aby{};
};

}  // namespace

DateCLASS::DateCLASS(ULONG ulYear, ULONG ulMonth, ULONG ulDay)
{
    SetYMD(ulYear, ulMonth, ulDay);
}

void DateCLASS::StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (pStream == nullptr)
        return;
    StashWriteCLASS sw(pStream, ulTag, GetStashSize());
    sw.WriteULong(m_ulJulian);
}

void DateCLASS::StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG)
{
    if (pStream == nullptr)
        return;
    StashReadCLASS sr(pStream, ulTag, GetStashSize());
    // Tested before the read, so that a short record cannot replace the date with a partial
    // number.
    if (sr.GetSize() < ulSTASH_SIZE)
        return;
    m_ulJulian = sr.ReadULong();
}

ULONG DateCLASS::GetStashSize(ULONG) const
{
    return ulSTASH_SIZE;
}

void DateCLASS::SetYMD(ULONG ulYear, ULONG ulMonth, ULONG ulDay)
{
    if (IsValid(ulYear, ulMonth, ulDay))
        m_ulJulian = ToJulian(ulYear, ulMonth, ulDay);
}

void DateCLASS::SetToday()
{
    m_ulJulian = GetTodayJulian();
}

DateCLASS DateCLASS::operator+(const DateSpanCLASS& ds) const
{
    return DateCLASS(m_ulJulian + ds.GetTotalDays());
}

DateCLASS& DateCLASS::operator+=(const DateSpanCLASS& ds)
{
    m_ulJulian += ds.GetTotalDays();
    return *this;
}

DateCLASS DateCLASS::operator-(const DateSpanCLASS& ds) const
{
    // Day 10 less a span of 15 answers day 5 here, while `-=` leaves day 0; the two forms agree
    // only while the span is not larger than the day number.
    return DateCLASS(AbsDiff(m_ulJulian, ds.GetTotalDays()));
}

DateCLASS& DateCLASS::operator-=(const DateSpanCLASS& ds)
{
    ULONG ulDays = ds.GetTotalDays();
    // Compared first because the unsigned subtraction would otherwise wrap to a huge day number.
    m_ulJulian = m_ulJulian > ulDays ? m_ulJulian - ulDays : 0;
    return *this;
}

DateSpanCLASS DateCLASS::operator-(const DateCLASS& dt) const
{
    // The span is a magnitude, so the order of the two dates does not matter and the sign is lost;
    // use the comparisons to learn which is later.
    return DateSpanCLASS(*this, dt);
}

DateCLASS& DateCLASS::operator++()
{
    ++m_ulJulian;
    return *this;
}

DateCLASS DateCLASS::operator++(int)
{
    DateCLASS dtOld(*this);
    ++m_ulJulian;
    return dtOld;
}

DateCLASS& DateCLASS::operator--()
{
    // Day number 0 is the floor. The increment has no matching ceiling and wraps to 0 after the
    // largest 32-bit number.
    if (m_ulJulian > 0)
        --m_ulJulian;
    return *this;
}

DateCLASS DateCLASS::operator--(int)
{
    DateCLASS dtOld(*this);
    // Goes through the prefix form to keep its stop at 0.
    --*this;
    return dtOld;
}

void DateCLASS::GetYMD(ULONG* pulYear, ULONG* pulMonth, ULONG* pulDay) const
{
    GetYMD(m_ulJulian, pulYear, pulMonth, pulDay);
}

ULONG DateCLASS::GetYear() const
{
    // The conversion does nothing unless it gets all three pointers, so the two unused fields are
    // fetched as well.
    ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
    GetYMD(&ulYear, &ulMonth, &ulDay);
    return ulYear;
}

ULONG DateCLASS::GetMonth() const
{
    ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
    GetYMD(&ulYear, &ulMonth, &ulDay);
    return ulMonth;
}

ULONG DateCLASS::GetDay() const
{
    ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
    GetYMD(&ulYear, &ulMonth, &ulDay);
    return ulDay;
}

Boolean DateCLASS::IsLeapDay() const
{
    ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
    GetYMD(&ulYear, &ulMonth, &ulDay);
    // The conversion yields 29 February in leap years alone, so the year needs no test.
    return ulMonth == 2 && ulDay == 29;
}

StrCLASS DateCLASS::GetMonthStr() const
{
    return StrCLASS(MonthName(GetMonth()));
}

// Month and day unpadded, the year of the century padded to two digits.
StrCLASS DateCLASS::MMDDYYStr() const
{
    ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
    GetYMD(&ulYear, &ulMonth, &ulDay);
    char szText[48];
    // The conversions to ULong match %lu, whatever the width of ULONG. The remainder keeps 94 of
    // 1994, and 2001 prints as 01.
    std::snprintf(szText, sizeof szText, "%lu/%lu/%02lu", ULong{ulMonth}, ULong{ulDay}, ULong{ulYear % 100u});
    return StrCLASS(szText);
}

StrCLASS DateCLASS::MonDayYearStr() const
{
    ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
    GetYMD(&ulYear, &ulMonth, &ulDay);
    char szText[64];
    std::snprintf(szText, sizeof szText, "%s %lu, %lu", MonthName(ulMonth), ULong{ulDay}, ULong{ulYear});
    return StrCLASS(szText);
}

// The inverse Fliegel and Van Flandern formula. Worked in 64 bits so that no
// day number overflows; the divisions truncate toward zero.
void DateCLASS::GetYMD(ULONG ulJulian, ULONG* pulYear, ULONG* pulMonth, ULONG* pulDay)
{
    if (pulYear == nullptr || pulMonth == nullptr || pulDay == nullptr)
        return;
    // Traced for 16 December 1994, day 2,449,703: l starts at 2,518,272; n, the centuries, is 68
    // and leaves 34,623 days; i, the years within the century, is 94 and leaves l = 321. Each step
    // needs the l left by the one before, so the order is fixed.
    LLONG l = static_cast<LLONG>(ulJulian) + 68569;
    LLONG n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    LLONG i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    // j counts months with March as 1: 80 * 321 / 2447 gives 10 for December, and taking off 2447
    // * 10 / 80 = 305 leaves day 16.
    LLONG j = 80 * l / 2447;
    LLONG d = l - 2447 * j / 80;
    // January and February come out as j = 11 and 12, at the end of the preceding year's count.
    // For them l is 1, which takes 12 off the month and adds 1 to the year. In the example l is 0,
    // so m = 12 and y = 100 * 19 + 94 = 1994.
    l = j / 11;
    LLONG m = j + 2 - 12 * l;
    LLONG y = 100 * (n - 49) + i + l;
    *pulYear = static_cast<ULONG>(y);
    *pulMonth = static_cast<ULONG>(m);
    *pulDay = static_cast<ULONG>(d);
}

// The Fliegel and Van Flandern formula after clamping to the valid range.
ULONG DateCLASS::ToJulian(ULONG ulYear, ULONG ulMonth, ULONG ulDay)
{
    ulYear = ulYear < ulMIN_YEAR ? ulMIN_YEAR : (ulYear > ulMAX_YEAR ? ulMAX_YEAR : ulYear);
    ulMonth = ulMonth < 1 ? 1 : (ulMonth > 12 ? 12 : ulMonth);
    // The year and month must be clamped by now: for values out of range the length would be 0 and
    // the day would be clamped to 0. With them in range, 31 February 1995 becomes 28 February.
    ULONG ulLength = GetDaysInMonth(ulMonth, ulYear);
    ulDay = ulDay < 1 ? 1 : (ulDay > ulLength ? ulLength : ulDay);

    LLONG y = ulYear, m = ulMonth, d = ulDay;
    // Truncation makes this -1 for January and February and 0 from March on, so those two months
    // count with the year before. The operands are signed because m - 14 can be negative.
    LLONG a = (m - 14) / 12;
    // For 16 December 1994, a is 0 and the terms are 2,481,508 + 305 - 51 + 16 - 32,075 =
    // 2,449,703. Each division must truncate on its own; merging them changes the result.
    LLONG jd = 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 - 3 * ((y + 4900 + a) / 100) / 4 + d -
               32075;
    return static_cast<ULONG>(jd);
}

Boolean DateCLASS::IsValid(ULONG ulYear, ULONG ulMonth, ULONG ulDay)
{
    if (ulYear < ulMIN_YEAR || ulYear > ulMAX_YEAR || ulMonth < 1 || ulMonth > 12)
        return FALSE;
    return ulDay >= 1 && ulDay <= GetDaysInMonth(ulMonth, ulYear);
}

ULONG DateCLASS::GetDaysInMonth(ULONG ulMonth, ULONG ulYear)
{
    // Must come before the table lookup, which month 0 or 13 would take outside the array.
    if (ulYear < ulMIN_YEAR || ulYear > ulMAX_YEAR || ulMonth < 1 || ulMonth > 12)
        return 0;
    if (ulMonth == 2 && IsLeapYear(ulYear))
        return 29;
    return kDaysInMonth[ulMonth - 1];
}

Boolean DateCLASS::IsLeapYear(ULONG ulYear)
{
    // 1900 fails because it divides by 100 but not by 400, while 2000 passes. There is no range
    // check on the year.
    return ulYear % 4 == 0 && (ulYear % 100 != 0 || ulYear % 400 == 0);
}

ULONG DateCLASS::GetTodayJulian()
{
    host::LocalTime now = host::GetClock().Now();
    // A negative clock field becomes 0, which ToJulian raises to the minimum; cast directly it
    // would turn into a huge number and be clamped to the maximum.
    auto            ToUlong = [](int n) { return n < 0 ? 0u : static_cast<ULONG>(n); };
    return ToJulian(ToUlong(now.year), ToUlong(now.month), ToUlong(now.day));
}

Boolean DateCLASS::Test()
{
    DateCLASS dtDefault;
    DateCLASS dtCopy(dtDefault);
    SL_ASSERT(dtDefault.GetYear() == 1 && dtDefault.GetMonth() == 1 && dtDefault.GetDay() == 1);
    SL_ASSERT(dtCopy.GetYear() == 1 && dtCopy.GetMonth() == 1 && dtCopy.GetDay() == 1);
    DateCLASS dtSet(1994, 12, 16);
    dtSet.SetYMD(1, 1, 1);
    SL_ASSERT(dtSet == dtDefault);

    DateCLASS dtA(1994, 12, 16);
    DateCLASS dtB(dtA);
    SL_ASSERT(dtA == dtB && !(dtA != dtB) && dtA <= dtB && dtA >= dtB);
    ++dtB;
    SL_ASSERT(dtB > dtA && dtA < dtB && dtB.GetDay() == 17);
    SL_ASSERT((dtB--).GetDay() == 17 && dtB == dtA);
    --dtB;
    SL_ASSERT(dtB.GetDay() == 15 && (dtB++).GetDay() == 15 && dtB == dtA);

    DateSpanCLASS dsTen(10);
    DateCLASS     dtLater = dtA + dsTen;
    SL_ASSERT(dtLater.GetYear() == 1994 && dtLater.GetMonth() == 12 && dtLater.GetDay() == 26);
    SL_ASSERT(dtLater - dsTen == dtA);
    dtLater -= dsTen;
    SL_ASSERT(dtLater == dtA);
    dtLater += dsTen;
    SL_ASSERT(dtLater - dtA == dsTen);

    DateCLASS dtC(2001, 2, 28);
    // Six years with the leap days of 1996 and 2000 make 2,192 days, and 74 more lead from 16
    // December to 28 February.
    SL_ASSERT((dtC - dtA).GetTotalDays() == 2266);

    SL_ASSERT(dtA.MMDDYYStr() == "12/16/94");
    SL_ASSERT(dtC.MMDDYYStr() == "2/28/01");
    SL_ASSERT(dtA.MonDayYearStr() == "December 16, 1994");
    SL_ASSERT(dtC.MonDayYearStr() == "February 28, 2001");
    SL_ASSERT(dtA.GetMonthStr() == "December");
    SL_ASSERT(dtC.GetMonthStr() == "February");
    SL_ASSERT(dtA.GetDayOfWeek() == 5);
    SL_ASSERT(dtC.GetDayOfWeek() == 3);

    SL_ASSERT(!dtA.IsLeapYear() && !dtC.IsLeapYear());
    SL_ASSERT(DateCLASS(2000, 2, 29).IsLeapDay());
    SL_ASSERT(IsLeapYear(116) && !IsLeapYear(500));

    // Store and reload through a record stream, then update and reload again.
    ScratchStream stream;
    dtA.StashWrite(&stream, 104);
    DateCLASS dtBack;
    dtBack.StashRead(&stream, 104);
    SL_ASSERT(dtBack == dtA);
    dtC.StashWrite(&stream, 104);
    dtBack.StashRead(&stream, 104);
    SL_ASSERT(dtBack == dtC);

    // The stored round trip, when a database is current.
    if (StashRoundTripCLASS::HaveDatabase()) {
        DateCLASS dtStoredBack;
        DateCLASS dtChangedBack;
        Boolean   fGone = FALSE;
        if (!StashRoundTripCLASS::Run(dtA, dtC, dtStoredBack, dtChangedBack, fGone))
            return FALSE;
        SL_ASSERT(dtStoredBack == dtA);
        SL_ASSERT(dtChangedBack == dtC);
        SL_ASSERT(fGone);
    }

    // Every day number of 5,000 years converts to year, month and day and back.
    ULONG ulMismatches = 0;
    // 1,825,000 is 5,000 times 365 with no leap days, so the sweep ends in year 4997. Past year
    // 5,000 ToJulian would clamp and each day would count as a mismatch.
    for (ULONG ulJulian = ulFIRST_JULIAN; ulJulian < ulFIRST_JULIAN + 1825000u; ++ulJulian) {
        ULONG ulYear = 0, ulMonth = 0, ulDay = 0;
        GetYMD(ulJulian, &ulYear, &ulMonth, &ulDay);
        if (ToJulian(ulYear, ulMonth, ulDay) != ulJulian)
            ++ulMismatches;
    }
    SL_ASSERT(ulMismatches == 0);
    return TRUE;
}
