/*
 * Keeps the numbering of a game database's objects from starting below 256, by setting the next ID
 * when the database is built, reset, closed or newly made by an open.
 */
#include "gamedata/SLGameDatabaseCLASS.h"

#include "lib/objectdb/CQuorError.h"

SLGameDatabaseCLASS::SLGameDatabaseCLASS()
{
    Reset();
}

SLGameDatabaseCLASS::SLGameDatabaseCLASS(const std::string& fullPath) : DatabaseCLASS(fullPath)
{
    Reset();
}

void SLGameDatabaseCLASS::Reset()
{
    // Restarting the numbers of an open database could give out IDs its objects already have.
    if (isOpen())
        return;
    reset();
    setNextID(kFirstObjectID);
}

SHORT SLGameDatabaseCLASS::close(Boolean abandon)
{
    const SHORT err = DatabaseCLASS::close(abandon);
    // Must follow the library's close, since Reset does nothing while the file is open.
    Reset();
    return err;
}

SHORT SLGameDatabaseCLASS::OpenFile(ULONG access)
{
    const SHORT err = open(access, TRUE);
    // A file made new by this open starts numbering at the first game ID.
    if (err == noErr && peekNextID() < kFirstObjectID)
        setNextID(kFirstObjectID);
    return err;
}

void SLGameDatabaseCLASS::GetFileSpec(FileSpecCLASS& fsOut)
{
    const std::string path = copyFilePath();
    if (path.empty())
        fsOut.Clear();
    else
        fsOut = StrCLASS(path.c_str());
}
