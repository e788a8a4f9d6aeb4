#pragma once

#include "engine/app/EngineModules.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

class SLAssetRefCLASS;
class SLGameStateCLASS;
class EngineContextCLASS;
class TextResourceCLASS;

// Asks the player for a game disc: shows the text with the answers 2 (the
// disc is in), 3 and 4 (give up) and answers the one chosen; 5 when nothing
// could be shown.
class DiscPromptCLASS {
public:
    virtual ~DiscPromptCLASS() = default;
    virtual LONG Ask(const StrCLASS& scText) = 0;
};

// Where the game's assets are: the game folder, the game discs and the disc
// in use. Turns asset references into file paths and asks the player for a
// disc when another one is needed. The application owns the one object
// among its members; main thread only.
class AssetVolumeCLASS : public RootCLASS, public DiscRequestCLASS {
public:
    enum SourceID : ULONG {
        Source_GameFolder = 0,  // assets in the program's folder
        Source_Disc = 2,        // assets on the disc in a drive, below its root
        Source_DiscNoRoot = 3,  // game discs without a root path
    };
    // Answers of a disc request.
    static constexpr ULONG ulDISC_READY = 2;
    static constexpr ULONG ulDISC_GIVE_UP = 3;
    static constexpr ULONG ulDISC_QUIT = 4;
    static constexpr ULONG ulDISC_NO_BOX = 5;
    static constexpr ULONG ulMAX_DISC = 7;
    // How long one "the disc is in" answer keeps testing the drives.
    static constexpr ULONG ulDISC_WAIT_MS = 5000;

    explicit AssetVolumeCLASS(ULONG ulSource = Source_GameFolder);
    AssetVolumeCLASS(const AssetVolumeCLASS&) = delete;
    AssetVolumeCLASS& operator=(const AssetVolumeCLASS&) = delete;

    Boolean Test() override;
    virtual ~AssetVolumeCLASS();

    // The install level from the marker files in the game folder: 3 for
    // "nav1.nmv", 2 for "navm.nmv", 1 for "nav.nmv" (the first found), else 0.
    void  Init();
    ULONG GetInstallLevel() const { return m_ulInstallLevel; }
    ULONG GetSource() const { return m_ulSource; }

    // The game folder, ending in a backslash: the installation folder when
    // the game was copied to the hard disk, else the current folder.
    StrCLASS GetPath() const;
    // By source: the current folder as first asked (0), the disc root (2),
    // else empty.
    StrCLASS GetRootPath();

    // "SL" followed by the disc's digit.
    static StrCLASS MakeDiscLabel(ULONG ulDisc);
    // Makes the disc the one in use: its label and the root of the drive
    // holding it (none when no drive does); records it in the game state.
    void     SetDisc(ULONG ulDisc) override;
    ULONG    GetDisc() const { return m_ulDisc; }
    Boolean  HasDisc() const { return m_ulDisc != 0; }
    StrCLASS GetDiscLabel() const { return m_scDiscLabel; }
    void     SetInstalled(Boolean fInstalled) { m_fInstalled = fInstalled; }
    Boolean  IsInstalled() const { return m_fInstalled; }
    // The disc in use when the asset is on it and the title is not
    // installed on the hard disk, else -1.
    LONG DiscOf(const SLAssetRefCLASS& asset) const;

    // Makes the disc the one in use, asking the player until it is in a
    // drive. Answers 2 with the disc in use, or the player's 3 or 4. When
    // the prompt cannot be shown the host's message box asks instead, and
    // when that fails too the request gives up (3): it never waits forever
    // for an answer nobody can give.
    ULONG RequestDisc(ULONG ulDisc, Boolean bWait = TRUE) override;

    // The file of the asset on the disc in use (or in the game folder for
    // source 0), with the entry's two numbers. FALSE for a null reference or
    // no such entry.
    Boolean GetAssetFileSpec(const SLAssetRefCLASS* pAsset, FileSpecCLASS* pfs, ULONG* pulFirst, ULONG* pulSecond);
    // The asset's copy in the game folder: the entry of location 0 (the
    // first folder-copy flag), else of location 8 (the second), else at
    // install level 3 the first entry, below the reference's asset folder.
    // FALSE and an empty file name when there is no entry; the numbers are
    // written only when a location was chosen.
    Boolean GetAssetFileSpecAlt(const SLAssetRefCLASS* pAsset, FileSpecCLASS* pfs, ULONG* pulFirst,
                                ULONG* pulSecond) const;
    Boolean AssetExists(const SLAssetRefCLASS* pAsset);
    Boolean AssetExistsAlt(const SLAssetRefCLASS* pAsset) const;
    // Looks in the directory the reference prefers for discs 1 and 2, below
    // the game folder and below the root path.
    Boolean AssetExistsOnDiscs(const SLAssetRefCLASS* pAsset);

    // The game state that keeps the disc number; borrowed, may be null.
    void SetGameState(SLGameStateCLASS* pState) { m_pGameState = pState; }
    // The error texts of the disc request; borrowed, may be null.
    void SetErrorTexts(TextResourceCLASS* pTexts) { m_pErrorTexts = pTexts; }
    // What asks the player for a disc; borrowed. Null: the system box of
    // the context set below, else the host's message box.
    void SetDiscPrompt(DiscPromptCLASS* pPrompt) { m_pPrompt = pPrompt; }
    // The context whose system box asks for a disc; borrowed, may be null.
    void SetSystemBoxContext(EngineContextCLASS* pContext) { m_pBoxContext = pContext; }

private:
    Boolean m_IsDiscIn(ULONG ulDisc) const;
    void    m_EjectWrongDisc(ULONG ulDisc) const;
    ULONG   m_Ask(const StrCLASS& scText);

    ULONG               m_ulSpare = 0;
    ULONG               m_ulInstallLevel = 1;
    ULONG               m_ulSource;
    ULONG               m_ulDisc = 0;
    StrCLASS            m_scDiscLabel;
    StrCLASS            m_scDiscRoot;
    Boolean             m_fInstalled = FALSE;
    StrCLASS            m_scCurrentRoot;  // taken at the first GetRootPath of source 0
    Boolean             m_fCurrentRootTaken = FALSE;
    SLGameStateCLASS*   m_pGameState = nullptr;
    TextResourceCLASS*  m_pErrorTexts = nullptr;
    DiscPromptCLASS*    m_pPrompt = nullptr;
    EngineContextCLASS* m_pBoxContext = nullptr;
};
