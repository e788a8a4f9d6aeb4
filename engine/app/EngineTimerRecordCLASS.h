#pragma once

#include <memory>
#include <utility>

#include "engine/kernel/MessageListCLASS.h"

class TimerCLASS;

// What a timer call-back leaves for the next frame: an object to delete,
// messages to post and a timer to start again, each of them optional. The
// record owns the object and the list; messages still in the list when it
// goes are deleted with it.
class EngineTimerRecordCLASS {
public:
    using OwnedObject = std::unique_ptr<void, void (*)(void*)>;

    EngineTimerRecordCLASS() = default;
    template <class T>
    EngineTimerRecordCLASS(std::unique_ptr<T> pObject, std::unique_ptr<OwningMessageListCLASS> pMessages,
                           TimerCLASS* pTimer)
        : m_pObject(pObject.release(), [](void* pv) { delete static_cast<T*>(pv); }),
          m_pMessages(std::move(pMessages)),
          m_pTimer(pTimer)
    {
    }
    // A record without an object to delete.
    EngineTimerRecordCLASS(std::unique_ptr<OwningMessageListCLASS> pMessages, TimerCLASS* pTimer)
        : m_pMessages(std::move(pMessages)),
          m_pTimer(pTimer)
    {
    }
    EngineTimerRecordCLASS(EngineTimerRecordCLASS&&) = default;
    EngineTimerRecordCLASS& operator=(EngineTimerRecordCLASS&&) = default;
    ~EngineTimerRecordCLASS() = default;

    OwnedObject                             m_pObject{nullptr, [](void*) {}};
    std::unique_ptr<OwningMessageListCLASS> m_pMessages;
    TimerCLASS*                             m_pTimer = nullptr;  // borrowed: its owner outlives the record
};
