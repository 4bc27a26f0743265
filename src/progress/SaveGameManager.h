#pragma once
#include "progress/BaseUserDataManager.h"
#include "progress/MatchSnapshot.h"
#include "progress/SaveGameModel.h"
#include "progress/SavedMatchCheck.h"

// Owns the unfinished match. SaveGame() captures on the main thread and writes on the
// worker; RealSaveGame() captures and writes before it returns.
class SaveGameManager : public BaseUserDataManager<SaveGameManager, SaveGameModel> {
  public:
    void OnInitData() override;
    // A match saved at another level than the profile's (the level moved on and the
    // app died before the match was closed) is dropped.
    void OnLoaded() override;

    void SaveGame();
    void RealSaveGame();
    // A new match: the free rotates per match, no drops, no rotates used; isSave is kept.
    void RestartGame();

    // The match to resume, or nothing.
    const SaveGameModel* SavedMatch() const;
    // Called by the board before it builds anything from the saved match: one that does
    // not fit the board and tray is unreadable, so it is set aside and forgotten. True
    // when a match remains to resume.
    bool CheckSavedMatchFits(const SavedMatchBounds& bounds);

    // The match registers how to read itself; an empty function means no match.
    static void SetMatchCapture(MatchCapture capture);
    static bool HasMatchCapture();
    // Fills the model from the match (steps 1 to 3 of a save); false when no match
    // controller is alive, and then nothing is written.
    bool CaptureMatch();

  private:
    static MatchCapture& Capture();
    void CopyForWrite(const SaveGameModel& from, SaveGameModel& to) override;
    // Kept from save to save, so capturing reuses its storage.
    MatchSnapshot snapshot_;
};
