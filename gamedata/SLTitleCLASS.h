#pragma once

#include <array>

#include "gamedata/SLNodeCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"
#include "lib/core/DateCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLLocationCLASS;
class SLTriggerListCLASS;
class SLVariableCLASS;
class SLViewCLASS;
class SLViewPointCLASS;

// The top of the static database (class 39): the game's name, code name,
// version, release date and copyright; its nodes in order; its own and its
// start-up trigger lists; the place and media a game starts with; the
// current-inventory variable of the dynamic database; and the six directory
// names put in front of media file names. Ids of 0 mean none.
// Reference-counted; single-threaded.
//
// Record after the base part, big-endian, v the game-data format number:
//   tag size field                                          present
//   101  --  node list (part reference)                     v >= 2
//   102  --  code name (string block reference)
//   104  4   release date (day number)
//   103  --  version type (string block reference)
//   105  --  copyright text (string block reference)
//   106  4   name id
//   107  4   trigger-list id
//   108  2   major version, unsigned
//   109  2   minor version, unsigned
//   110  4   start node id                                  v >= 6
//   111  4   start location id                              v >= 6
//   112  4   start view-point id                            v >= 6
//   113  4   start view id                                  v >= 6
//   114  4   start asset-reference list id                  v >= 6
//   115  4   start-up trigger-list id                       v >= 6
//   116  4   current-inventory variable id                  v >= 6
//   117  4   asset directory 0..2 name ids (117 to 119)     v >= 7
//   120  4   rtsp, http, ftp directory name ids (120-122)   v >= 7
class SLTitleCLASS final : public tSLNamedCLASS<tSLListOwnerCLASS<SLNodeCLASS>> {
public:
    static constexpr ULONG Tag_TriggerListId = 107;
    static constexpr ULONG Tag_StartupTriggerListId = 115;

    using tSLNamedCLASS::tSLNamedCLASS;

    static SLTitleCLASS* Create() { return SLNewObject<SLTitleCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLTitleClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    // Clears the members an older format lacks, then the base conversion; a
    // format-1 title gets the node list it had no room for.
    ULONG reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;

    const StrNullCLASS& GetCodeName() const { return m_strCodeName; }
    const StrNullCLASS& GetVersionType() const { return m_strVersionType; }
    const StrNullCLASS& GetCopyrightInfo() const { return m_strCopyright; }
    void                SetCodeName(const StrCLASS& str);
    void                SetVersionType(const StrCLASS& str);
    void                SetCopyrightInfo(const StrCLASS& str);
    const DateCLASS&    GetReleaseDate() const { return m_dtRelease; }
    void                SetReleaseDate(const DateCLASS& dt);
    USHORT              GetMajorVersion() const { return m_usMajor; }
    USHORT              GetMinorVersion() const { return m_usMinor; }
    void                SetMajorVersion(USHORT us);
    void                SetMinorVersion(USHORT us);

    // Tags 107 and 115 only: 0 or null for any other tag, without a lookup.
    QuorID              GetTriggerListDbId(ULONG ulTag = Tag_TriggerListId) const;
    SLTriggerListCLASS* GetTriggerList(ULONG ulTag = Tag_TriggerListId, SLGameDataCLASS* pgd = nullptr) const;
    // Stores nothing for another tag, yet marks the title changed.
    void SetTriggerListDbId(QuorID idList, ULONG ulTag = Tag_TriggerListId);

    QuorID GetStartNodeDbId() const { return m_aidStart[0]; }
    QuorID GetStartLocationDbId() const { return m_aidStart[1]; }
    QuorID GetStartViewPointDbId() const { return m_aidStart[2]; }
    QuorID GetStartViewDbId() const { return m_aidStart[3]; }
    QuorID GetStartAssetRefListDbId() const { return m_idStartAssets; }
    void   SetStartNodeDbId(QuorID id) { SetStart(0, id); }
    void   SetStartLocationDbId(QuorID id) { SetStart(1, id); }
    void   SetStartViewPointDbId(QuorID id) { SetStart(2, id); }
    void   SetStartViewDbId(QuorID id) { SetStart(3, id); }
    void   SetStartAssetRefListDbId(QuorID id);
    // Each with one reference, or null.
    SLNodeCLASS*         GetStartNode(SLGameDataCLASS* pgd = nullptr) const;
    SLLocationCLASS*     GetStartLocation(SLGameDataCLASS* pgd = nullptr) const;
    SLViewPointCLASS*    GetStartViewPoint(SLGameDataCLASS* pgd = nullptr) const;
    SLViewCLASS*         GetStartView(SLGameDataCLASS* pgd = nullptr) const;
    SLAssetRefListCLASS* GetStartAssetRefList(SLGameDataCLASS* pgd = nullptr) const;
    SLAssetRefCLASS*     GetFirstStartAssetRef(SLGameDataCLASS* pgd = nullptr) const;

    QuorID GetCurrInventoryDbId() const { return m_idCurrInventory; }
    void   SetCurrInventoryDbId(QuorID id);
    // The variable (class 83) in the current container, or null.
    SLVariableCLASS* GetCurrInventory() const;

    // Directory names: the text of the name object under each tag (117 to
    // 122); empty without a container or name object.
    StrNullCLASS GetAssetDirectory0(SLGameDataCLASS* pgd = nullptr) const { return GetDirectory(0, pgd); }
    StrNullCLASS GetAssetDirectory1(SLGameDataCLASS* pgd = nullptr) const { return GetDirectory(1, pgd); }
    StrNullCLASS GetAssetDirectory2(SLGameDataCLASS* pgd = nullptr) const { return GetDirectory(2, pgd); }
    StrNullCLASS GetRtspDirectory(SLGameDataCLASS* pgd = nullptr) const { return GetDirectory(3, pgd); }
    StrNullCLASS GetHttpDirectory(SLGameDataCLASS* pgd = nullptr) const { return GetDirectory(4, pgd); }
    StrNullCLASS GetFtpDirectory(SLGameDataCLASS* pgd = nullptr) const { return GetDirectory(5, pgd); }
    // The asset directories take any text, also an empty one; the streaming
    // directories ignore an empty text.
    void   SetAssetDirectory0(const StrCLASS& str, SLGameDataCLASS* pgd = nullptr) { SetDirectory(0, str, pgd); }
    void   SetAssetDirectory1(const StrCLASS& str, SLGameDataCLASS* pgd = nullptr) { SetDirectory(1, str, pgd); }
    void   SetAssetDirectory2(const StrCLASS& str, SLGameDataCLASS* pgd = nullptr) { SetDirectory(2, str, pgd); }
    void   SetRtspDirectory(const StrCLASS& str, SLGameDataCLASS* pgd = nullptr) { SetDirectory(3, str, pgd); }
    void   SetHttpDirectory(const StrCLASS& str, SLGameDataCLASS* pgd = nullptr) { SetDirectory(4, str, pgd); }
    void   SetFtpDirectory(const StrCLASS& str, SLGameDataCLASS* pgd = nullptr) { SetDirectory(5, str, pgd); }
    QuorID GetAssetDirectory0DbId() const { return m_aidDirectory[0]; }
    QuorID GetAssetDirectory1DbId() const { return m_aidDirectory[1]; }
    QuorID GetAssetDirectory2DbId() const { return m_aidDirectory[2]; }
    QuorID GetRtspDirectoryDbId() const { return m_aidDirectory[3]; }
    QuorID GetHttpDirectoryDbId() const { return m_aidDirectory[4]; }
    QuorID GetFtpDirectoryDbId() const { return m_aidDirectory[5]; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    // Format 1 kept the nodes apart from the title.
    Boolean HasList(ULONG ulFormat) const override;

    static constexpr ULONG ulSTART_PLACES = 4;
    static constexpr ULONG ulDIRECTORIES = 6;
    static constexpr ULONG ulFIRST_STREAM_DIRECTORY = 3;

    void         SetStart(ULONG ulIndex, QuorID id);
    StrNullCLASS GetDirectory(ULONG ulIndex, SLGameDataCLASS* pgd) const;
    void         SetDirectory(ULONG ulIndex, const StrCLASS& str, SLGameDataCLASS* pgd);

    StrNullCLASS                       m_strCodeName;
    StrNullCLASS                       m_strVersionType;
    DateCLASS                          m_dtRelease;
    StrNullCLASS                       m_strCopyright;
    QuorID                             m_idTriggers = 0;
    USHORT                             m_usMajor = 0;
    USHORT                             m_usMinor = 0;
    std::array<QuorID, ulSTART_PLACES> m_aidStart{};
    QuorID                             m_idStartAssets = 0;
    QuorID                             m_idStartupTriggers = 0;
    QuorID                             m_idCurrInventory = 0;
    std::array<QuorID, ulDIRECTORIES>  m_aidDirectory{};
};
