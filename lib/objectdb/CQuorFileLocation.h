#pragma once

#include <filesystem>
#include <memory>

#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorContainerLocation.h"

// A database file named by "file://" followed by its path. The name is the
// stored form (a blob holding the text and its zero byte); the path is taken
// from it on first use. Creates, tests, deletes and opens the file for the
// file stream through the host file service.
//
// Stored after the container part: a signed byte, then the name blob
// (position, size).
class CQuorFileLocation final : public CQuorContainerLocation {
public:
    CQuorFileLocation();

    LONG    getClassID() const override { return kQuorClassFileLocation; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    Boolean revert() override;
    void    copyFrom(const CQuorPersist& other) override;
    Boolean canPurge() const override;
    Boolean purgeObject(LLONG& request) override;

    Boolean            chooseLocation(const std::string& message) override;
    std::string        copyName() override;
    Boolean            isSameLocation(CQuorLocation& other) override;
    void               createFile(ULONG creator) override;
    Boolean            exists() override;
    std::string        copyPath() override;
    CQuorBufferStream* makeStream(CQuorDatabase& database) override;
    void               deleteFile() override;

    const std::string& getPath();
    // Sets the path; raises an error for a path longer than 254 characters.
    void setPath(const std::string& path);
    void updatePath();
    void updateName();
    // The host path the file service opens.
    std::filesystem::path hostPath();

    CHAR m_signedByte = 0;

private:
    std::unique_ptr<CQuorBlobData> m_name;
    std::string                    m_path;
    Boolean                        m_pathCurrent = TRUE;
};

// Maps a path as stored in a database onto a host path: drive-letter paths
// through the host's virtual drives (unchanged when their drive is absent,
// so that opening them fails), any other path as it is.
std::filesystem::path QuorMapPath(const std::string& path);
