/*
 * Checks arithmetic, comparison, shifts, bit operations and word access on whichever 64-bit class
 * is given as T. The constants are positive in the signed type too, so one set of expected values
 * serves both classes; results that depend on the sign belong in each class's own Test.
 */
#pragma once

#include "lib/core/AssertFailed.h"
#include "lib/core/MathCLASS.h"

// The self-test checks that the signed and the unsigned 64-bit classes share;
// each class's Test runs them on its own type.
template <class T>
void qfCheckLongLongCommon()
{
    const T ll0;
    // The operands are linked: B is A shifted up by 32 bits, C is A + B, and D is C shifted down
    // by 16. The sums, products and shifts below rest on these relations.
    const T A(0x12345678L);
    const T B(0x1234567800000000L);
    const T C(0x1234567812345678L);
    const T D(0x0000123456781234L);
    const T F(0x0FFFFFFFFFFFFFFFL);
    const T M(0x0000FFFF0000FFFFL);

    SL_ASSERT(ll0 == T(LONG{0}));
    SL_ASSERT(T(LONG{1}) != ll0);
    SL_ASSERT(T(ULONG{2}).GetULong() == 2);
    SL_ASSERT(T(MathCLASS::GetPi()) == T(LONG{3}));
    // Doubles of this size are 16 apart, so the literal is already rounded to ...784 before the
    // conversion.
    SL_ASSERT(T(123456789123456789.123456789) == T(123456789123456784L));
    SL_ASSERT(T(123456789123456789.123456789).GetDouble() > 123456788000000000.0);
    SL_ASSERT(T(123456789123456789.123456789).GetDouble() < 123456790000000000.0);
    SL_ASSERT(T(LONG{0}) < T(LONG{1}));

    SL_ASSERT(D > A);
    SL_ASSERT(C > B);
    SL_ASSERT(D < C);
    SL_ASSERT(A < B);
    SL_ASSERT(D <= B);
    SL_ASSERT(B >= A);
    SL_ASSERT(C - A == B);
    SL_ASSERT(C - 0 == C);
    SL_ASSERT(A + B == C);
    SL_ASSERT(A * T(0x100000000L) == B);
    // D has lost the low 16 bits of C, so multiplying back gives C less 0x5678.
    SL_ASSERT(D * 0x10000 == C - 0x5678);
    SL_ASSERT(D * 0 == ll0);
    SL_ASSERT(B / T(0x100000000L) == A);
    SL_ASSERT(C / 0x10000 == D);
    SL_ASSERT(A / 1 == A);
    SL_ASSERT(T(LONG{1}) % 1 == ll0);
    SL_ASSERT(A % 2 == ll0);
    SL_ASSERT(C / 0 == C && C % 0 == C);
    T X(C);
    X /= 0;
    X %= 0;
    SL_ASSERT(X == C);

    T E(A);
    // E runs through A + 1, A + 2, A + 1 and back to A, which tells the value returned from the
    // value left behind.
    SL_ASSERT(E++ == A);
    SL_ASSERT(++E == A + 2);
    SL_ASSERT(E-- == A + 2);
    SL_ASSERT(--E == A);
    SL_ASSERT(-(-C) == C);

    SL_ASSERT((A >> 4) == T(0x1234567L));
    SL_ASSERT((C >> 16) == D);
    SL_ASSERT((A << 4) == T(0x123456780L));
    // The leading 0x1234 is pushed off the top.
    SL_ASSERT((B << 16) == T(0x5678000000000000L));
    SL_ASSERT((C << 64) == ll0 && (C >> 64) == ll0);

    SL_ASSERT((C & F) == T(0x0234567812345678L));
    SL_ASSERT((C & ll0) == ll0);
    SL_ASSERT((C & M) == T(0x0000567800005678L));
    SL_ASSERT((C | F) == T(0x1FFFFFFFFFFFFFFFL));
    SL_ASSERT((C | ll0) == C);
    SL_ASSERT((C | M) == T(0x1234FFFF1234FFFFL));
    // F has its top four bits clear, so the first digit of C passes through and the others are
    // complemented.
    SL_ASSERT((C ^ F) == T(0x1DCBA987EDCBA987L));
    SL_ASSERT((C ^ ll0) == C);
    SL_ASSERT((C ^ M) == T(0x1234A9871234A987L));
    T G(C);
    SL_ASSERT(G.Complement() == T(~0x1234567812345678L));

    SL_ASSERT(B.GetHigh() == 0x12345678 && B.GetLow() == 0);
    SL_ASSERT(C.GetHigh() == 0x12345678 && C.GetLow() == 0x12345678);
    SL_ASSERT(ll0.GetLow() == 0);
    SL_ASSERT(A.GetULong() == 0x12345678 && A.GetLong() == 0x12345678);
    SL_ASSERT(A.GetDouble() == 305419896.0 && ll0.GetDouble() == 0.0);
    SL_ASSERT(T::SizeOf() == 8);
}
