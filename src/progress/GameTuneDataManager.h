#pragma once
#include "progress/BaseUserDataManager.h"
#include "progress/GameTuneModel.h"

// Owns the player-modelling profile and its running averages.
class GameTuneDataManager : public BaseUserDataManager<GameTuneDataManager, GameTuneModel> {
  public:
    void OnInitData() override;
    // A match has ended: the first one sets the averages, each later one moves them
    // halfway towards its own values.
    void SaveData(int moveNumber, int matches, int timePass, int matchNumber);
};
