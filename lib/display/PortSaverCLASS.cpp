/*
 * Pairs GetGWorld with SetGWorld, so nested savers unwind in reverse order.
 */
#include "lib/display/PortSaverCLASS.h"

PortSaverCLASS::PortSaverCLASS()
{
    host::GetGWorld(&m_port, &m_device);
}

PortSaverCLASS::~PortSaverCLASS()
{
    host::SetGWorld(m_port, m_device);
}
