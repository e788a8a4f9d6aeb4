#pragma once

#include "engine/app/EngineModules.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"
#include "lib/platform/FileSpecCLASS.h"

class EngineContextCLASS;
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
    // The context, the engine game state and the links are borrowed and
    // outlive the game object; null links answer neutrally.
    EngineGameCLASS(EngineContextCLASS& context, EngineGameStateCLASS& gameState, EngineGameLinksCLASS* pLinks);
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

    // Start-up: deletes a left-over working copy, reads the new-game file
    // whole, opens the static file and a fresh working copy of the new-game
    // file. FALSE when play cannot start, after saying why: error text 15
    // naming a file that cannot be opened or read whole, or the data folder
    // when it cannot be written; text 20 when the data folder's disk is
    // (nearly) full.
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
    // The file a player knows for a database file that cannot be read: the
    // working copy is named as the file its game was started or loaded
    // from (the new-game file or a save), any other file as it is, and an
    // unknown one (empty) as the static file.
    FileSpecCLASS GetFileToName(const FileSpecCLASS& fsDatabase) const;

    Boolean NewGame(MessageListCLASS& list);
    Boolean QuitGame(MessageListCLASS& list);
    Boolean LoadGameDialog(MessageListCLASS& list);
    // Posts the reset that loads the file, once a copy of it opened in full
    // beside the running game; FALSE (error text 13 shown, the running game
    // unchanged) when it is no saved game or a damaged one. The working
    // copy itself loads where it is.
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
    // Whether the file is a saved game: a whole game database of the
    // current version holding a game state, and not the static file.
    Boolean IsSavedGameFile(const FileSpecCLASS& fs) const;

private:
    EngineGameLinksCLASS& m_Links() const;
    // The reset of code 0 to the file. When the game cannot go on (its file
    // does not open, or the title is missing) play stops, naming the file.
    void m_ResetTo(const FileSpecCLASS& fs, MessageListCLASS& list);
    // Copies the file over the working copy through a staging copy checked
    // whole; TRUE when replaced (the running game's database then closed),
    // else FALSE after saying why, the running game untouched.
    Boolean m_ReplaceWorkingCopy(const FileSpecCLASS& fs);
    // Copies the file to the staged name and checks the copy as the reset
    // opens it: read whole, holding a game state unless it is the new-game
    // file, and opening as the working copy. FALSE after saying why.
    Boolean m_StageChecked(const FileSpecCLASS& fs, const FileSpecCLASS& fsStaged);
    // m_OpenDynamicDatabase without the message; a damaged file's database
    // errors end as FALSE, the file closed.
    Boolean m_TryOpenDynamicDatabase(const FileSpecCLASS& fs);
    // Whether the file opens as the working copy does at a reset (the open
    // with its format step, the run-time enable state, the game state and
    // its lists), tried in a container of its own beside the running game,
    // which is left as it was. The file may be changed as that open changes
    // it: only a staged copy is tried.
    Boolean m_OpensAsWorkingCopy(const FileSpecCLASS& fs);
    // Whether the file is a game database of this version that opens, every
    // object it lists loading and every class walk running to its end; with
    // bNeedState it must hold a game state. Read only.
    Boolean m_IsWholeGameFile(const FileSpecCLASS& fs, Boolean bNeedState) const;
    // TRUE when the data folder's drive is known to have less free space
    // than the engine needs.
    Boolean m_IsDataDiskFull() const;
    void    m_ShowOpenError(const FileSpecCLASS& fs);
    // Error text 20: the engine needs more free space in the data folder.
    void m_ShowDiskFull();
    // Says why the copy of the source onto the target failed: a source that
    // does not read whole is named (text 15), as is a target whose folder
    // takes no file; else the disk is full (text 20).
    void m_ShowCopyError(const FileSpecCLASS& fsTarget, const FileSpecCLASS& fsSource);
    // Error text 13: the file is no saved game.
    void m_ShowNoGame();

    SLGameDataCLASS        m_gdat;
    FileSpecCLASS          m_fsLastGame;
    FileSpecCLASS          m_fsWorkingSource;  // what the working copy was made from; empty: the new-game file
    EngineContextCLASS&    m_context;
    EngineGameStateCLASS&  m_gameState;
    EngineGameLinksCLASS*  m_pLinks;
    EngineControllerCLASS* m_pController = nullptr;
    MessageListCLASS*      m_plsMain = nullptr;
    StrCLASS               m_scGameFolder;
    StrCLASS               m_scDataFolder;
};
