#pragma once

#include <concepts>
#include <type_traits>

#include "lib/core/Types.h"

class StrCLASS;

// One argument of StrCLASS::Format: an integer, a character or a text. Made
// implicitly from the caller's values, so that formatting is type-safe; a
// StrCLASS argument is borrowed for the duration of the call.
class StrFormatArgCLASS {
public:
    enum class Kind { Signed,
                      Unsigned,
                      Character,
                      Text };

    StrFormatArgCLASS(CHAR ch) : m_kind(Kind::Character), m_chValue(ch) {}
    StrFormatArgCLASS(const CHAR* psz) : m_kind(Kind::Text), m_pszValue(psz) {}
    StrFormatArgCLASS(CHAR* psz) : m_kind(Kind::Text), m_pszValue(psz) {}
    StrFormatArgCLASS(const StrCLASS& str);

    template <std::integral T>
    requires(!std::same_as<T, CHAR>)
        StrFormatArgCLASS(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_llValue = static_cast<LLONG>(value);
        } else {
            m_kind = Kind::Unsigned;
            m_ullValue = static_cast<ULLONG>(value);
        }
    }

    template <typename T>
    requires std::is_enum_v<T>
    StrFormatArgCLASS(T value) : StrFormatArgCLASS(static_cast<std::underlying_type_t<T>>(value))
    {
    }

    Kind GetKind() const { return m_kind; }
    // The argument as a 32-bit word, the way the pattern's integer conversions read it.
    ULONG GetWord() const;
    // The text of a text argument (null for other kinds).
    const CHAR* GetText() const { return m_kind == Kind::Text ? m_pszValue : nullptr; }

private:
    Kind m_kind = Kind::Signed;
    union {
        LLONG       m_llValue = 0;
        ULLONG      m_ullValue;
        CHAR        m_chValue;
        const CHAR* m_pszValue;
    };
};
