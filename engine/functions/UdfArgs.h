#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLScriptVarCopy.h"
#include "lib/persist/tPersistentRef.h"

class EngineContextCLASS;

// How a script function's handler reads each of its arguments from the
// "C++ Function" action, and the one runner every handler goes through:
// it reads the arguments in order, skips the body when a variable that is
// read or written by value is missing, calls the body with the converted
// arguments, the engine context (a body that uses the engine takes it
// before the list), the message list and the action, and writes changed
// copies back. The operand's stored kind is never consulted. Main thread only.

// The forms an argument is read in.
enum class UdfForm : BYTE {
    Number,    // the raw 32-bit value
    Char,      // its low byte
    Event,     // the position of a parameter of the firing event
    Variable,  // the variable object itself (null when missing)
    InLong,    // the variable's value, never written
    InBool,
    InChar,
    InText,
    InoutLong,  // a copy of the value, written back when changed
    InoutBool,
    InoutChar,
    InoutText
};

// An observer of the handlers, for tests: told of every argument read and
// of the body about to be called, which it may hold back.
class UdfTraceCLASS {
public:
    using BodyId = void (*)();

    virtual ~UdfTraceCLASS() = default;
    virtual void OnRead(ULONG ulIndex, UdfForm form) = 0;
    // FALSE keeps the body from running.
    virtual Boolean OnBody(BodyId pfnBody) = 0;

    // Installs the observer (null: none) until the token goes, which puts
    // back the one before.
    [[nodiscard]] static tContextUse<UdfTraceCLASS> Install(UdfTraceCLASS* pTrace);
    static UdfTraceCLASS*                           Get();
};

// The operand at the position (the default operand past the stored ones).
SLOperandCLASS qfReadUdfOperand(SLActionCLASS& action, ULONG ulIndex, UdfForm form);
// The variable whose object id the operand at the position holds, with a
// reference for the caller; null when there is none.
SLVariableCLASS* qfReadUdfVariable(SLActionCLASS& action, ULONG ulIndex, UdfForm form);

// The readers of an argument, one per way of reading it; each names its
// form as kFORM, so a list of readers also states the forms it reads in.
struct UdfNumber {
    static constexpr UdfForm kFORM = UdfForm::Number;
    UdfNumber(SLActionCLASS& action, ULONG ulIndex)
        : m_ulValue(qfReadUdfOperand(action, ulIndex, kFORM).GetValue())
    {
    }
    Boolean Missing() const { return FALSE; }
    ULONG   Arg() const { return m_ulValue; }
    void    WriteBack() {}
    ULONG   m_ulValue;
};

struct UdfChar {
    static constexpr UdfForm kFORM = UdfForm::Char;
    UdfChar(SLActionCLASS& action, ULONG ulIndex) : m_chValue(qfReadUdfOperand(action, ulIndex, kFORM).GetChar())
    {
    }
    Boolean Missing() const { return FALSE; }
    CHAR    Arg() const { return m_chValue; }
    void    WriteBack() {}
    CHAR    m_chValue;
};

struct UdfEvent {
    static constexpr UdfForm kFORM = UdfForm::Event;
    UdfEvent(SLActionCLASS& action, ULONG ulIndex)
        : m_event(qfReadUdfOperand(action, ulIndex, kFORM).GetEventParam())
    {
    }
    Boolean                 Missing() const { return FALSE; }
    const SLEventKindCLASS& Arg() const { return m_event; }
    void                    WriteBack() {}
    SLEventKindCLASS        m_event;
};

// A variable passed on as the object itself, read in the form given (a
// body that takes the object, or a wrapper that makes its own copies).
template <UdfForm Form>
struct tUdfVariableRef {
    static constexpr UdfForm kFORM = Form;
    tUdfVariableRef(SLActionCLASS& action, ULONG ulIndex) : m_ref(qfReadUdfVariable(action, ulIndex, kFORM)) {}
    Boolean                         Missing() const { return FALSE; }
    SLVariableCLASS*                Arg() const { return m_ref.m_pObject; }
    void                            WriteBack() {}
    tPersistentRef<SLVariableCLASS> m_ref;
};

using UdfVariable = tUdfVariableRef<UdfForm::Variable>;

// A variable read into a copy of its type's value; an in form passes the
// value, an inout form the copy itself and writes it back when changed.
template <UdfForm Form, class Copy, bool bINOUT>
struct tUdfVariableCopy {
    static constexpr UdfForm kFORM = Form;
    tUdfVariableCopy(SLActionCLASS& action, ULONG ulIndex) : m_ref(qfReadUdfVariable(action, ulIndex, kFORM))
    {
        if (m_ref.m_pObject != nullptr)
            m_copy.emplace(*m_ref.m_pObject, nullptr);
    }
    Boolean Missing() const { return m_ref.m_pObject == nullptr; }
    auto&   Arg()
    {
        if constexpr (bINOUT)
            return m_copy->value;
        else
            return std::as_const(m_copy->value);
    }
    void WriteBack()
    {
        if constexpr (bINOUT)
            m_copy->WriteBack(nullptr);
    }
    tPersistentRef<SLVariableCLASS> m_ref;
    std::optional<Copy>             m_copy;
};

using UdfInLong = tUdfVariableCopy<UdfForm::InLong, SLIntegerCopy, false>;
using UdfInBool = tUdfVariableCopy<UdfForm::InBool, SLBoolCopy, false>;
using UdfInChar = tUdfVariableCopy<UdfForm::InChar, SLCharCopy, false>;
using UdfInText = tUdfVariableCopy<UdfForm::InText, SLStringCopy, false>;
using UdfInoutLong = tUdfVariableCopy<UdfForm::InoutLong, SLIntegerCopy, true>;
using UdfInoutBool = tUdfVariableCopy<UdfForm::InoutBool, SLBoolCopy, true>;
using UdfInoutChar = tUdfVariableCopy<UdfForm::InoutChar, SLCharCopy, true>;
using UdfInoutText = tUdfVariableCopy<UdfForm::InoutText, SLStringCopy, true>;

// The arguments of one call, read in order when made and released last
// first when destroyed.
template <std::size_t I, class Form>
struct tUdfSlot {
    explicit tUdfSlot(SLActionCLASS& action) : held(action, static_cast<ULONG>(I)) {}
    Form held;
};

template <class Seq, class... Forms>
struct tUdfArgs;

template <std::size_t... I, class... Forms>
struct tUdfArgs<std::index_sequence<I...>, Forms...> : tUdfSlot<I, Forms>... {
    explicit tUdfArgs(SLActionCLASS& action) : tUdfSlot<I, Forms>(action)... {}
    Boolean Missing() const { return (FALSE || ... || tUdfSlot<I, Forms>::held.Missing()); }
    template <class Body>
    void Call(Body* pfnBody, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
    {
        if constexpr (std::is_invocable_v<Body*, decltype(std::declval<Forms&>().Arg())..., EngineContextCLASS&,
                                          MessageListCLASS&, SLActionCLASS&>)
            pfnBody(tUdfSlot<I, Forms>::held.Arg()..., context, list, action);
        else
            pfnBody(tUdfSlot<I, Forms>::held.Arg()..., list, action);
    }
    void WriteBack() { (tUdfSlot<I, Forms>::held.WriteBack(), ...); }
};

// Runs a body with the arguments of the action read in the forms given, in
// the context given; nothing without an action or a list.
template <class... Forms, class... Params>
void qfRunUdf(EngineContextCLASS& context, SLActionCLASS* pAction, MessageListCLASS* pList,
              void (*pfnBody)(Params...))
{
    if (pAction == nullptr || pList == nullptr)
        return;
    tUdfArgs<std::index_sequence_for<Forms...>, Forms...> args(*pAction);
    if (UdfTraceCLASS* pTrace = UdfTraceCLASS::Get())
        if (!pTrace->OnBody(reinterpret_cast<UdfTraceCLASS::BodyId>(pfnBody)))
            return;
    if (args.Missing())
        return;
    args.Call(pfnBody, context, *pList, *pAction);
    args.WriteBack();
}
