// Feeds arbitrary bytes to the program's input-script reader. Any crash,
// hang or out-of-bounds read is a find; a script it takes must hold only
// events that keep its rules.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/skyloom/InputScriptCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScriptCLASS       script;
    std::string            error;
    if (!script.Parse(text, error))
        return 0;
    std::uint32_t ulLast = 0;
    for (const ScriptEventCLASS& event : script.Events()) {
        const bool inside = event.iX >= 0 && event.iX < InputScriptCLASS::SCREEN_WIDTH && event.iY >= 0 &&
                            event.iY < InputScriptCLASS::SCREEN_HEIGHT;
        if (event.ulAtMs < ulLast || event.ulAtMs > InputScriptCLASS::ulMAX_MS || !inside ||
            event.name.size() > InputScriptCLASS::MAX_NAME)
            std::abort();
        ulLast = event.ulAtMs;
    }
    return 0;
}
