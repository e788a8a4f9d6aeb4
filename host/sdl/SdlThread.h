#pragma once

#include <functional>

struct SDL_Thread;

namespace host::sdl {

// A thread that calls into SDL, made by SDL so that what the library keeps
// per thread (its error text among it) is freed when the thread ends; a
// thread SDL did not make leaves it behind. Start and Join on one thread;
// SDL must be loaded.
class SdlThread {
public:
    SdlThread() = default;
    ~SdlThread();  // joins a thread still running
    SdlThread(const SdlThread&) = delete;
    SdlThread& operator=(const SdlThread&) = delete;

    // FALSE when no thread could be made (the work then has not run).
    [[nodiscard]] bool Start(const char* name, std::function<void()> work);
    bool               Joinable() const { return m_thread != nullptr; }
    void               Join();

private:
    static int Run(void* data);

    SDL_Thread*           m_thread = nullptr;
    std::function<void()> m_work;
};

}  // namespace host::sdl
