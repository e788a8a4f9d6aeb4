#pragma once

#include "lib/core/StrCLASS.h"

#include "lib/core/DateSpanCLASS.h"
#include "lib/core/StashableCLASS.h"

// A calendar date held as a Julian day number (1,721,426 is 1 January of
// year 1; the Gregorian rules apply to every year). Dates built from a year,
// month and day are checked (years 1 to 5,000); day numbers and arithmetic
// are not. A stashable value, used by one thread at a time.
//
// Stash form, big-endian, 4 bytes:
//   offset 0, 4 bytes: the day number, unsigned
class DateCLASS : public StashableCLASS {
public:
    static constexpr ULONG ulFIRST_JULIAN = 1721426;  // 1 January of year 1
    static constexpr ULONG ulFIXED_JULIAN = 2440143;  // 13 October 1968
    static constexpr ULONG ulMIN_YEAR = 1;
    static constexpr ULONG ulMAX_YEAR = 5000;

    DateCLASS() = default;
    explicit DateCLASS(ULONG ulJulian) : m_ulJulian(ulJulian) {}
    // An invalid date leaves the default, 1 January of year 1.
    DateCLASS(ULONG ulYear, ULONG ulMonth, ULONG ulDay);
    DateCLASS(const DateCLASS&) = default;
    ~DateCLASS() override = default;

    Boolean Test() override;
    void    StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override;
    // Leaves the date unchanged when the stream holds fewer than 4 bytes.
    void  StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) override;
    ULONG GetStashSize(ULONG ulReserved = 0) const override;

    DateCLASS& operator=(const DateCLASS&) = default;
    // Leaves the date unchanged when IsValid rejects it.
    void SetYMD(ULONG ulYear, ULONG ulMonth, ULONG ulDay);
    void SetToday();
    void SetToFixedDate() { m_ulJulian = ulFIXED_JULIAN; }

    Boolean operator==(const DateCLASS& dt) const { return m_ulJulian == dt.m_ulJulian; }
    Boolean operator!=(const DateCLASS& dt) const { return m_ulJulian != dt.m_ulJulian; }
    Boolean operator<(const DateCLASS& dt) const { return m_ulJulian < dt.m_ulJulian; }
    Boolean operator>(const DateCLASS& dt) const { return m_ulJulian > dt.m_ulJulian; }
    Boolean operator<=(const DateCLASS& dt) const { return m_ulJulian <= dt.m_ulJulian; }
    Boolean operator>=(const DateCLASS& dt) const { return m_ulJulian >= dt.m_ulJulian; }

    // `+` wraps modulo 2^32; `-` of a span answers the absolute difference,
    // `-=` stops at day number 0.
    DateCLASS     operator+(const DateSpanCLASS& ds) const;
    DateCLASS&    operator+=(const DateSpanCLASS& ds);
    DateCLASS     operator-(const DateSpanCLASS& ds) const;
    DateCLASS&    operator-=(const DateSpanCLASS& ds);
    DateSpanCLASS operator-(const DateCLASS& dt) const;
    DateCLASS&    operator++();
    DateCLASS     operator++(int);
    DateCLASS&    operator--();
    DateCLASS     operator--(int);

    // Fills all three; does nothing when any pointer is null.
    void    GetYMD(ULONG* pulYear, ULONG* pulMonth, ULONG* pulDay) const;
    ULONG   GetYear() const;
    ULONG   GetMonth() const;
    ULONG   GetDay() const;
    ULONG   GetTwoDigitYear() const { return GetYear() % 100u; }
    ULONG   GetCentury() const { return GetYear() / 100u; }
    ULONG   GetDayOfWeek() const { return (m_ulJulian + 1u) % 7u; }  // 0 Sunday .. 6 Saturday
    Boolean IsLeapYear() const { return IsLeapYear(GetYear()); }
    Boolean IsLeapDay() const;

    StrCLASS GetMonthStr() const;    // "December"; empty outside months 1 to 12
    StrCLASS MMDDYYStr() const;      // "12/16/94"
    StrCLASS MonDayYearStr() const;  // "December 16, 1994"

    static void GetYMD(ULONG ulJulian, ULONG* pulYear, ULONG* pulMonth, ULONG* pulDay);
    // Clamps the year to 1..5,000, the month to 1..12 and the day to 1..the
    // month's length before converting.
    static ULONG   ToJulian(ULONG ulYear, ULONG ulMonth, ULONG ulDay);
    static Boolean IsValid(ULONG ulYear, ULONG ulMonth, ULONG ulDay);
    // 0 when the year is outside 1..5,000 or the month outside 1..12.
    static ULONG   GetDaysInMonth(ULONG ulMonth, ULONG ulYear);
    static Boolean IsLeapYear(ULONG ulYear);
    static ULONG   GetTodayJulian();

private:
    friend class DateSpanCLASS;

    ULONG m_ulJulian = ulFIRST_JULIAN;
};
