/*
 * Builds typed values and converts them from one type code to another. QuorConvertValue sorts both
 * codes into kinds, and the pair of kinds picks the path: formatting to text, parsing from text,
 * retagging a pointer, or arithmetic between numbers and Booleans. Integer results are cut to the
 * width of the target type, and pairs with no sensible conversion end in QuorFail.
 */
#include "lib/objectdb/CQuorValue.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "lib/objectdb/CQuorError.h"

namespace {

enum class Kind { Integer,
                  Real,
                  Bool,
                  Text,
                  Pointer,
                  Unknown };

// Codes are case-sensitive: "text" is the Text kind, while "TEXT" belongs with the pointers.
Kind kindOf(ULONG type)
{
    switch (type) {
    case QuorCode("shor"):
    case QuorCode("ushr"):
    case QuorCode("long"):
    case QuorCode("ul~g"):
    case QuorCode("mark"):
        return Kind::Integer;
    case QuorCode("sing"):
    case QuorCode("doub"):
    case QuorCode("exte"):
        return Kind::Real;
    case QuorCode("bool"):
        return Kind::Bool;
    case QuorCode("text"):
        return Kind::Text;
    case QuorCode("TEXT"):
    case QuorCode("strp"):
    case QuorCode("blob"):
    case QuorCode("ptr "):
        return Kind::Pointer;
    default:
        return Kind::Unknown;
    }
}

// Wraps without failing, then widens again: 70000 as "shor" gives 4464, and -1 as "ushr" gives
// 65535. The codes "ul~g" and "mark" take the default.
LLONG narrow(ULONG type, LLONG v)
{
    switch (type) {
    case QuorCode("shor"): return SHORT(v);
    case QuorCode("ushr"): return USHORT(v);
    case QuorCode("long"): return LONG(v);
    default: return ULONG(v);
    }
}

}  // namespace

CQuorValue CQuorValue::ofInteger(ULONG type, LLONG value)
{
    CQuorValue v;
    v.type = type;
    // Stored without narrowing, so callers that need the type's range apply narrow first. Filling
    // number as well lets either field be read.
    v.integer = value;
    v.number = DOUBLE(value);
    return v;
}

CQuorValue CQuorValue::ofReal(ULONG type, DOUBLE value)
{
    CQuorValue v;
    v.type = type;
    v.number = value;
    // The cast drops the fraction towards zero: -2.7 gives -2.
    v.integer = LLONG(value);
    return v;
}

CQuorValue CQuorValue::ofText(const std::string& value)
{
    CQuorValue v;
    v.type = QuorCode("text");
    v.text = value;
    return v;
}

CQuorValue CQuorValue::ofPointer(const void* value)
{
    CQuorValue v;
    v.type = QuorCode("ptr ");
    v.pointer = value;
    return v;
}

CQuorValue QuorConvertValue(const CQuorValue& source, ULONG target)
{
    const Kind from = kindOf(source.type);
    const Kind to = kindOf(target);
    // Tested before the shortcut for equal types, so an unknown code fails even when source and
    // target agree.
    if (from == Kind::Unknown || to == Kind::Unknown)
        QuorFail(kQuorErrBadType);
    if (source.type == target)
        return source;
    // These three pointer types also carry their characters in text, so they convert as text does;
    // "ptr " has only an address.
    const Boolean sourceIsText = from == Kind::Text || source.type == QuorCode("TEXT") ||
                                 source.type == QuorCode("strp") || source.type == QuorCode("blob");
    if (to == Kind::Text) {
        char buffer[64];
        switch (from) {
        case Kind::Bool:
            return CQuorValue::ofText(source.integer ? "TRUE" : "FALSE");
        case Kind::Integer:
            // Narrowing comes first so the text shows the value as its type holds it: a "ushr" of
            // -1 prints as 65535, a "shor" of -1 as -1.
            if (source.type == QuorCode("shor") || source.type == QuorCode("long"))
                std::snprintf(buffer, sizeof buffer, "%" PRId64, int64_t(narrow(source.type, source.integer)));
            else
                std::snprintf(buffer, sizeof buffer, "%" PRIu64, uint64_t(narrow(source.type, source.integer)));
            return CQuorValue::ofText(buffer);
        case Kind::Real:
            // Six decimals are kept, so 1234.5678 becomes "1.234568e+03" and the remaining digits
            // do not survive a trip through text.
            std::snprintf(buffer, sizeof buffer, "%e", source.number);
            return CQuorValue::ofText(buffer);
        default:
            if (sourceIsText && source.type != QuorCode("ptr "))
                return CQuorValue::ofText(source.text);
            QuorFail(kQuorErrNotDatabase);
        }
    }
    if (sourceIsText && source.type != QuorCode("ptr ")) {
        if (to == Kind::Pointer) {
            // Both the address and the characters go along, so the result can still be turned back
            // into text.
            CQuorValue v = CQuorValue::ofPointer(source.pointer);
            v.type = target;
            v.text = source.text;
            return v;
        }
        const std::string& t = source.text;
        // Other spellings, such as "yes" or "True", give FALSE and do not fail.
        if (to == Kind::Bool)
            return CQuorValue::ofInteger(target, (t == "TRUE" || t == "true" || t == "T" || t == "t" || t == "1") ? 1 : 0);
        // The C parsers set errno on a range error but never clear it, so an older ERANGE would
        // look like a failure here.
        errno = 0;
        char* end = nullptr;
        if (to == Kind::Real) {
            const DOUBLE d = std::strtod(t.c_str(), &end);
            // An unmoved end means no number was found. Trailing characters are accepted: "12abc"
            // gives 12.
            if (end == t.c_str() || errno == ERANGE)
                QuorFail(kQuorErrNotDatabase);
            return CQuorValue::ofReal(target, target == QuorCode("sing") ? DOUBLE(float(d)) : d);
        }
        const LLONG n = std::strtoll(t.c_str(), &end, 10);
        if (end == t.c_str() || errno == ERANGE)
            QuorFail(kQuorErrNotDatabase);
        // A number too large for the target wraps: "70000" to "shor" gives 4464. Only LLONG
        // overflow fails.
        return CQuorValue::ofInteger(target, narrow(target, n));
    }
    if (from == Kind::Pointer || to == Kind::Pointer) {
        // A "ptr " source is just retagged; a pointer never becomes a number or Boolean, nor the
        // reverse.
        if (from == Kind::Pointer && to == Kind::Pointer) {
            CQuorValue v = source;
            v.type = target;
            return v;
        }
        QuorFail(kQuorErrNotDatabase);
    }
    // Numbers and Booleans.
    const DOUBLE value = from == Kind::Real ? source.number : DOUBLE(source.integer);
    // Tested before any truncation, so 0.25 counts as TRUE.
    if (to == Kind::Bool)
        return CQuorValue::ofInteger(target, value != 0 ? 1 : 0);
    if (to == Kind::Real)
        return CQuorValue::ofReal(target, target == QuorCode("sing") ? DOUBLE(float(value)) : value);
    // Integers skip the DOUBLE above, which is exact only up to 2^53; reals lose their fraction,
    // so 3.9 gives 3.
    const LLONG integer = from == Kind::Real ? LLONG(source.number) : source.integer;
    return CQuorValue::ofInteger(target, narrow(target, integer));
}
