#pragma once

// Makes the object database serve what the core classes ask of it: the blob
// holder behind a string stored in an object, and the stored round trip of
// the rectangle, point and date self-tests.
void QuorRegisterCoreLinks();
