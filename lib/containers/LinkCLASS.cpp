/*
 * Checks the starting state of a node built with and without a data word, then that writes through
 * Next and Prev reach the stored links.
 */
#include "lib/containers/LinkCLASS.h"

#include "lib/core/AssertFailed.h"

Boolean LinkCLASS::Test()
{
    LinkCLASS linkInit(0x12345678);
    SL_ASSERT(linkInit.Data() == 0x12345678);
    SL_ASSERT(linkInit.Next() == nullptr);
    SL_ASSERT(linkInit.Prev() == nullptr);

    LinkCLASS linkDefault;
    SL_ASSERT(linkDefault.Data() == 0);
    SL_ASSERT(linkDefault.Next() == nullptr && linkDefault.Prev() == nullptr);

    linkDefault.Next() = &linkInit;
    linkDefault.Prev() = &linkInit;
    SL_ASSERT(linkDefault.Next()->Data() == 0x12345678);
    SL_ASSERT(linkDefault.Prev()->Data() == 0x12345678);
    // Linking is one-sided: the node pointed at keeps its own null links.
    SL_ASSERT(linkInit.Next() == nullptr && linkInit.Prev() == nullptr);
    return TRUE;
}
