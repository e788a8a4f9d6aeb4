/*
 * Instantiates the array templates once; the header's extern declarations rely on these.
 */
#include "gamedata/SLTriggerLocals.h"

template class tStaticArray<LONG, 8>;
template class tStaticArray<LONG, 12>;
template class tStaticArray<std::int8_t, 4>;
template class tStaticArray<LONG, 3>;
