#include "lib/objectdb/CQuorFileLocation.h"

#include <cstring>

#include "host/Host.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorJournal.h"

namespace {

Boolean looksLikeWindowsPath(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos;
}

}  // namespace

std::filesystem::path QuorMapPath(const std::string& path)
{
    // Drive-letter paths name files on the host's virtual drives; any other
    // path is a host path already.
    std::filesystem::path hostPath;
    // A drive path that the virtual drives cannot resolve is not an error here; it is used as it
    // stands.
    if (path.size() >= 2 && path[1] == ':' && host::GetDrives().Resolve(path, hostPath))
        return hostPath;
    return std::filesystem::path(path);
}

CQuorFileLocation::CQuorFileLocation() : m_name(std::make_unique<CQuorBlobData>(this)) {}

ULONG CQuorFileLocation::getFileLength(const CQuorFileFormat& format) const
{
    // The extra byte is m_signedByte. This sum has to agree with what writeObject puts out.
    return CQuorContainerLocation::getFileLength(format) + CQuorBlobData::storedLength(format.fIDSize) + 1;
}

Boolean CQuorFileLocation::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // Both commits run before the results are joined; written as one || expression, a committed
    // blob would keep the object itself from being committed.
    const Boolean blob = m_name->commit(stream, force, relocate);
    const Boolean base = CQuorPersist::commit(stream, force, relocate, deep);
    return blob || base;
}

void CQuorFileLocation::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorContainerLocation::readObject(stream, tag);
    m_signedByte = CHAR(stream.readChar(tag));
    m_name->readObject(stream, tag);
    m_pathCurrent = FALSE;
}

void CQuorFileLocation::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorContainerLocation::writeObject(stream, tag);
    stream.writeChar(m_signedByte, tag);
    m_name->writeObject(stream, tag);
}

void CQuorFileLocation::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_name->allocate();
}

void CQuorFileLocation::freeFileSpace()
{
    // The name is fetched while its space in the file still belongs to it.
    m_name->getData();
    m_name->freeSpace();
    CQuorPersist::freeFileSpace();
}

Boolean CQuorFileLocation::revert()
{
    m_name->revert();
    return CQuorPersist::revert();
}

void CQuorFileLocation::copyFrom(const CQuorPersist& other)
{
    CQuorContainerLocation::copyFrom(other);
    auto* location = dynamic_cast<CQuorFileLocation*>(const_cast<CQuorPersist*>(&other));
    if (location == nullptr)
        return;
    m_signedByte = location->m_signedByte;
    m_name->copyFrom(*location->m_name);
    m_path = location->m_path;
    m_pathCurrent = location->m_pathCurrent;
}

Boolean CQuorFileLocation::canPurge() const
{
    return CQuorPersist::canPurge() && !m_name->isDirty() && !m_name->isHeld();
}

Boolean CQuorFileLocation::purgeObject(LLONG& request)
{
    if (!canPurge())
        return FALSE;
    // A blob that refuses to be purged keeps the whole object in memory.
    if (!m_name->purge(request))
        return FALSE;
    return CQuorPersist::purgeObject(request);
}

Boolean CQuorFileLocation::chooseLocation(const std::string&)
{
    return FALSE;
}

void CQuorFileLocation::updatePath()
{
    const BYTE* bytes = m_name->getData();
    std::string name;
    // The name ends at its null byte or, if it has none, at the blob's size, so the read never
    // runs past the data.
    if (bytes)
        name.assign(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), m_name->getSize()));
    std::string path = name.size() > 7 ? name.substr(7) : std::string();
    if (looksLikeWindowsPath(path))
        for (char& c : path)
            if (c == '/')
                c = '\\';
    if (path.size() > kQuorMaxPathChars)
        QuorReraise(36, "File path too long!");
    m_path = path;
    m_pathCurrent = TRUE;
}

const std::string& CQuorFileLocation::getPath()
{
    if (!m_pathCurrent)
        updatePath();
    return m_path;
}

void CQuorFileLocation::updateName()
{
    const std::string name = "file://" + m_path;
    // The terminating null is stored too: the path "/tmp/a" makes a name of 13 characters and a
    // blob of 14 bytes.
    m_name->setDataCopy(name.c_str(), ULONG(name.size() + 1));
    m_pathCurrent = TRUE;
}

void CQuorFileLocation::setPath(const std::string& path)
{
    // Checked before anything is assigned, so a refused path leaves the old path and name in
    // place.
    if (path.size() > kQuorMaxPathChars)
        QuorReraise(36, "File path too long!");
    m_path = path;
    updateName();
}

std::string CQuorFileLocation::copyPath()
{
    return getPath();
}

std::string CQuorFileLocation::copyName()
{
    const std::string& path = getPath();
    // Only the separator of the path's own style counts: "C:\data\a.db" gives "a.db". A path
    // without one is returned whole.
    const size_t       slash = path.find_last_of(looksLikeWindowsPath(path) ? "\\" : "/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Boolean CQuorFileLocation::isSameLocation(CQuorLocation& other)
{
    auto* file = dynamic_cast<CQuorFileLocation*>(&other);
    if (file == nullptr || other.getClassID() != getClassID())
        return FALSE;
    // The stamp matters only if this location requires it, so the answer can depend on which of
    // the two is asked.
    if (fRequired && fTarget != file->fTarget)
        return FALSE;
    return getPath() == file->getPath();
}

std::filesystem::path CQuorFileLocation::hostPath()
{
    return QuorMapPath(getPath());
}

Boolean CQuorFileLocation::exists()
{
    if (getPath().empty())
        return FALSE;
    int error = 0;
    return host::GetFileSystem().Open(hostPath(), host::OpenMode::Read, error) != nullptr;
}

void CQuorFileLocation::createFile(ULONG)
{
    // Remove reports its reason through errno; should that be 0, QuorReraise still raises -1.
    if (exists() && !host::GetFileSystem().Remove(hostPath()))
        QuorReraise(QuorFoldError(errno), "File delete failed!");
    // A journal left over from the previous file must not be taken for one of the new file.
    CQuorJournal::removeStale(hostPath());
    int  error = 0;
    auto file = host::GetFileSystem().Open(hostPath(), host::OpenMode::CreateNew, error);
    if (!file)
        QuorReraise(QuorFoldError(error), "File create failed!");
    if (!file->Close())
        QuorReraise(QuorFoldError(file->LastError()), "File close failed!");
}

void CQuorFileLocation::deleteFile()
{
    // A failed delete throws here, so the journal is removed only once its file is gone.
    if (!host::GetFileSystem().Remove(hostPath()))
        QuorReraise(QuorFoldError(errno), "File delete failed!");
    CQuorJournal::removeStale(hostPath());
}

CQuorBufferStream* CQuorFileLocation::makeStream(CQuorDatabase& database)
{
    return new CQuorFileStream(database.getLength());
}

namespace {
CQuorPersist* makeFileLocation()
{
    return new CQuorFileLocation();
}
}  // namespace

void QuorRegisterLocations()
{
    // Each class names its base by ID, and the bases come first. Only CQuorFileLocation has a
    // function that makes objects; the other two pass null.
    new CQuorClassInfo(kQuorClassLocation, 1, "CQuorLocation", nullptr, nullptr, kQuorNullTag);
    new CQuorClassInfo(kQuorClassContainerLoc, kQuorClassLocation, "CQuorContainerLocation", nullptr, nullptr, kQuorNullTag);
    new CQuorClassInfo(kQuorClassFileLocation, kQuorClassContainerLoc, "CQuorFileLocation", makeFileLocation, nullptr, kQuorNullTag);
}
