/*
 * Until a directory is installed, and again after null is set, a link with do-nothing answers is
 * used.
 */
#include "lib/objectdb/CQuorClassDirectoryLink.h"

namespace {
CQuorClassDirectoryLink  gDefaultLink;
CQuorClassDirectoryLink* gLink = &gDefaultLink;
}  // namespace

CQuorClassDirectoryLink& QuorGetClassDirectoryLink()
{
    return *gLink;
}

void QuorSetClassDirectoryLink(CQuorClassDirectoryLink* link)
{
    gLink = link ? link : &gDefaultLink;
}
