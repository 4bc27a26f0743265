#pragma once
#include "progress/BaseUserDataManager.h"
#include "progress/MatchSnapshot.h"
#include "progress/SaveGameModel.h"

// Owns the unfinished match. SaveGame() captures on the main thread and writes on the
// worker; RealSaveGame() captures and writes before it returns.
class SaveGameManager : public BaseUserDataManager<SaveGameManager, SaveGameModel> {
  public:
    void OnInitData() override;

    void SaveGame();
    void RealSaveGame();
    // A new match: the free rotates per match, no drops, no rotates used; isSave is kept.
    void RestartGame();

    // The match registers how to read itself; an empty function means no match.
    static void SetMatchCapture(MatchCapture capture);
    static bool HasMatchCapture();
    // Fills the model from the match (steps 1 to 3 of a save); false when no match
    // controller is alive, and then nothing is written.
    bool CaptureMatch();

  private:
    static MatchCapture& Capture();
};
