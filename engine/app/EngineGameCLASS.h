#pragma once

#include "engine/app/EngineModules.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"
#include "lib/platform/FileSpecCLASS.h"

class EngineControllerCLASS;
class EngineGameLinksCLASS;
class EngineGameStateCLASS;
class MessageListCLASS;

// The game object: owns the game data (the installed static file, read
// only, and the working copy of the player's state) and the game's files.
// It opens them at start-up, starts new games, saves the working copy under
// a name the player chooses (never losing the earlier file), loads such a
// file back and quits. New game, load and quit leave a pending game
// control that the per-frame step carries out through ResetGame over
// several frames. The installed files are only read; the working copy
// "Temp.gam" and the saves live in the data folder. Owned by the
// application; main thread only.
class EngineGameCLASS final : public RootCLASS, public GameControlCLASS {
public:
    // The engine game state and the links are borrowed and outlive the
    // game object; null links answer neutrally.
    EngineGameCLASS(EngineGameStateCLASS& gameState, EngineGameLinksCLASS* pLinks);
    EngineGameCLASS(const EngineGameCLASS&) = delete;
    EngineGameCLASS& operator=(const EngineGameCLASS&) = delete;
    ~EngineGameCLASS() override;

    Boolean Test() override { return TRUE; }

    // The installed game folder ("SL.hdb", "SL.gam"; empty: the links' one
    // at Open) and the folder the engine writes into ("Temp.gam", saves),
    // both in drive-letter form.
    void SetFolders(const StrCLASS& scGameFolder, const StrCLASS& scDataFolder);
    // The controller and the main list that resets work on; borrowed.
    void Attach(EngineControllerCLASS* pController, MessageListCLASS* pMainList);

    // Start-up: deletes a left-over working copy, opens the static file and
    // a fresh working copy of the new-game file. FALSE (error text 15 shown)
    // when a file cannot be opened or the data folder cannot be written.
    Boolean Open();
    // Exit: closes both databases (the working copy committed) and deletes
    // the working copy.
    void             Close();
    SLGameDataCLASS* GetGameData() { return &m_gdat; }

    Boolean OpenDatabases();
    Boolean OpenStaticDatabase();
    Boolean m_OpenDynamicDatabase(const FileSpecCLASS& fs);

    FileSpecCLASS m_GetWorkingDynamicDbSpec() const;
    FileSpecCLASS GetNewGameFileSpec() const;
    FileSpecCLASS GetStaticFileSpec() const;
    Boolean       IsNewGameFile(const FileSpecCLASS& fs) const;
    Boolean       IsWorkingFile(const FileSpecCLASS& fs) const;
    // The last game saved or loaded; empty when none.
    const FileSpecCLASS& GetLastGame() const { return m_fsLastGame; }

    Boolean NewGame(MessageListCLASS& list);
    Boolean QuitGame(MessageListCLASS& list);
    Boolean LoadGameDialog(MessageListCLASS& list);
    // Posts the reset that loads the file; FALSE (error text 13 shown, the
    // running game unchanged) when it is no saved game.
    Boolean LoadGame(const FileSpecCLASS& fs, MessageListCLASS& list);
    Boolean SaveGameDialog(MessageListCLASS& list);
    // Stores the running game and writes a copy of the working database
    // under the name with the saved-game extension; FALSE (error text 14
    // shown) when it cannot be written, the earlier file then untouched.
    Boolean SaveGame(const FileSpecCLASS& fs, MessageListCLASS& list);
    Boolean ShowLoadDialog(FileSpecCLASS& fs, MessageListCLASS& list);
    Boolean ShowSaveDialog(FileSpecCLASS& fs, MessageListCLASS& list);

    // Carries out the pending game control, in two phases over several
    // calls: first the engine objects go, then the quit or the reset.
    void          ResetGame(MessageListCLASS& list);
    void          ResetGame() override;
    FileSpecCLASS GetDynamicDbSpec() override { return m_GetWorkingDynamicDbSpec(); }

    // TRUE when the static file cannot be written (missing, or read-only).
    Boolean IsGameDatabaseReadOnly() const;
    // Copies the game from the program's (current) folder into the install
    // folder below the program-files folder: the tree "Core" to
    // "<program files>\SL\Core", the tree "MinInst" and the files "SL.hdb"
    // and "SL.gam" to "<program files>\SL\Skyloom". Files of the same name
    // are overwritten. FALSE as soon as a copy fails (a source missing, a
    // target that cannot be written), so the caller can keep playing from
    // where it is.
    static Boolean CopyGameFiles();
    // TRUE when the file opens with the mode (0 read, 1 write); it is
    // closed again.
    static Boolean CanOpen(const FileSpecCLASS& fs, ULONG ulMode);
    // Whether the file is a saved game: a game database of the current
    // version holding a game state, and not the static file.
    Boolean IsSavedGameFile(const FileSpecCLASS& fs) const;

private:
    EngineGameLinksCLASS& m_Links() const;
    // The reset of code 0 to the file; FALSE when play cannot start (no
    // title), the request then staying pending.
    Boolean m_ResetTo(const FileSpecCLASS& fs, MessageListCLASS& list);
    // Copies the file over the working copy through a checked staging
    // copy; FALSE (nothing replaced) when the copy does not open as a game.
    Boolean m_ReplaceWorkingCopy(const FileSpecCLASS& fs);
    Boolean m_EnsureSingletons();
    void    m_ShowOpenError(const FileSpecCLASS& fs);

    SLGameDataCLASS        m_gdat;
    FileSpecCLASS          m_fsLastGame;
    EngineGameStateCLASS&  m_gameState;
    EngineGameLinksCLASS*  m_pLinks;
    EngineControllerCLASS* m_pController = nullptr;
    MessageListCLASS*      m_plsMain = nullptr;
    StrCLASS               m_scGameFolder;
    StrCLASS               m_scDataFolder;
};
