#pragma once

#include "engine/kernel/EngineObjectCLASS.h"

class DlgTextListCLASS;
class EngineAssetRefCLASS;
class EngineResponseCLASS;
class SLAssetRefCLASS;
class SLConversationCLASS;

// One question the player can put to a character (kind 8), with its filmed
// answer. A listed conversation puts its caption line into the dialog box
// and plays when the line is clicked; a direct one (an idea icon dropped on
// the character) plays when it is activated. Playing chooses the clips from
// how often the question was asked before and from random draws, and hands
// them to one new response; the jump-cut fix may put a short piece of the
// view's loop between two clips. Ownership as for every element; main
// thread only.
class EngineConversationCLASS final : public EngineObjectCLASS {
public:
    // How much of the view's loop the jump-cut fix plays.
    static constexpr ULONG ulJUMPCUTFIX_LOOP_DURATION = 750;
    // The marker function whose arguments give the two fix values.
    static constexpr const CHAR* pszFIX_JUMP_CUT = "FixJumpCut";

    EngineConversationCLASS(EngineContextCLASS& context, SLConversationCLASS* pConversation, Boolean bListed);
    EngineConversationCLASS(const EngineConversationCLASS&) = delete;
    EngineConversationCLASS& operator=(const EngineConversationCLASS&) = delete;
    // Lets go of the caption reference.
    ~EngineConversationCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Conversation; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void    OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void    OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    void    UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    void    Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    void    Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    void    OnResponseDone(MessageType14CLASS& msg, MessageListCLASS& list) override;
    void    Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    // The dialog box's two text lists: questions not asked yet, and those
    // in the history, of the context. The graphics draws them.
    static DlgTextListCLASS& TalkList(EngineContextCLASS& context);
    static DlgTextListCLASS& HistoryList(EngineContextCLASS& context);

    // Fills the two fix values from the "FixJumpCut" calls of the first
    // "Object Activation" trigger.
    void ReadJumpCutFix();
    // Posts the activation of a new response holding the clips of one
    // asking; FALSE (and nothing posted) when no clip was chosen.
    Boolean BuildResponse(EngineElementCLASS* pOwner, SLConversationCLASS* pConversation, Boolean bRevisited,
                          MessageListCLASS& list);
    // The choices of a repeated asking; TRUE when they queued the clips
    // that end the choice.
    Boolean QueueRepeatClips(SLConversationCLASS* pConversation, EngineResponseCLASS* pResponse,
                             SLAssetRefCLASS* pRepeat, SLAssetRefCLASS* pAnswer);
    Boolean QueueFrequentAskingClips(EngineResponseCLASS* pResponse, SLAssetRefCLASS* pC0, SLAssetRefCLASS* pC2,
                                     ULONG ulCount);
    Boolean QueueRepeatAskingClips(EngineResponseCLASS* pResponse, SLAssetRefCLASS* pC0, SLAssetRefCLASS* pC1,
                                   SLAssetRefCLASS* pC2, SLAssetRefCLASS* pAnswer, ULONG ulCount);
    // Appends 750 ms of the current view's looping movie to the response;
    // nothing when the view has no looping movie.
    void FixJumpCut(EngineResponseCLASS* pResponse);
    // The live character view the conversation belongs to; null when none.
    EngineElementCLASS* FindCharView(SLConversationCLASS* pConversation);

    SLConversationCLASS* GetConversation() const;
    Boolean              IsListed() const { return m_bListed; }
    LONG                 GetFirstClipFix() const { return m_lFirstClipFix; }
    LONG                 GetLaterClipFix() const { return m_lLaterClipFix; }
    EngineAssetRefCLASS* GetCaptionRef() const { return m_pCaptionRef; }
    // The number of times the conversation was asked in the context's game
    // state (0 without an entry, or without a game state).
    ULONG        GetAskingCount() const { return AskingCount(Context(), GetConversation()); }
    static ULONG AskingCount(const EngineContextCLASS& context, const SLConversationCLASS* pConversation);

private:
    // A clip appended under the first-clip rule (a fix before the first
    // guarded clip) or the later-clip rule (a fix before each later one).
    void m_AppendFirst(EngineResponseCLASS& response, SLAssetRefCLASS* pClip);
    void m_AppendLater(EngineResponseCLASS& response, SLAssetRefCLASS* pClip);
    void m_ReleaseCaption();
    // The first live conversation list; null when none.
    EngineElementCLASS* m_ConvList();

    EngineAssetRefCLASS* m_pCaptionRef = nullptr;  // one reference held
    Boolean              m_bListed;
    LONG                 m_lFirstClipFix = 0;
    LONG                 m_lLaterClipFix = 0;
    Boolean              m_bClipQueued = FALSE;
};
