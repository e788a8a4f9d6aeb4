/*
 * Checks what host::sdl::NoSessionBusLaunch does to DBUS_SESSION_BUS_ADDRESS while it lives and
 * what it leaves behind. The test prepares one runtime folder with a bus socket and one without,
 * then walks a table of starting environments. The environment belongs to the whole process, so
 * both variables are saved first and put back last.
 */
#include "host/sdl/SdlStartup.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Keeps an unset variable (nullopt) apart from an empty one, and copies the text because a later
// setenv may invalidate getenv's pointer.
std::optional<std::string> Get(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// SDL's video starts no session bus where the user has none, and keeps the
// user's own; the environment is as it was afterwards.
TEST(SdlStartupTest, StartsNoSessionBusAndKeepsTheUsers)
{
    const std::optional<std::string> savedBus = Get("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> savedRuntime = Get("XDG_RUNTIME_DIR");
    // The process id keeps test runs at the same time out of each other's folders.
    const std::filesystem::path      runtime = std::filesystem::temp_directory_path() / ("skyloom-bus-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime / "with");
    std::filesystem::create_directories(runtime / "without");
    // A socket where the bus library finds the user's bus.
    const int   fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string busPath = (runtime / "with" / "bus").string();
    // Strictly less leaves room for the closing zero, which the zeroed address supplies since
    // copy() writes none.
    ASSERT_LT(busPath.size(), sizeof(address.sun_path));
    busPath.copy(address.sun_path, busPath.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    struct Case {
        std::optional<std::string> bus;
        std::string                runtimeFolder;
        std::optional<std::string> during;  // the address while the object lives
    };
    const Case cases[] = {
        {std::nullopt, "without", "disabled:"},
        {"", "without", "disabled:"},
        {"unix:path=/run/user/1000/bus", "without", "unix:path=/run/user/1000/bus"},
        {std::nullopt, "with", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus.value_or("(unset)") + ", " + c.runtimeFolder);
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        Put("XDG_RUNTIME_DIR", (runtime / c.runtimeFolder).string());
        {
            // Its scope ends before the next check, which needs the destructor to have run.
            const host::sdl::NoSessionBusLaunch noBus;
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.during);
        }
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus);
    }
    close(fd);
    std::filesystem::remove_all(runtime);
    Put("DBUS_SESSION_BUS_ADDRESS", savedBus);
    Put("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace
