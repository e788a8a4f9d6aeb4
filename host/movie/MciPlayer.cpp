#include "host/movie/MciPlayer.h"

#include "host/movie/Mci.h"

namespace host::mci {

std::unique_ptr<Player> OpenPlayer(const std::string& /*fileName*/, bool /*video*/, std::uint32_t& error)
{
    error = ERR_CANNOT_LOAD;
    return nullptr;
}

}  // namespace host::mci
