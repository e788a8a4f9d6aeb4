#pragma once

// Makes the persistence layer serve the stored round trip of the rectangle,
// point and date self-tests.
void QuorRegisterCoreLinks();
