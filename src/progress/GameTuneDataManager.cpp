/*
 * Sets up the player-modelling profile and its save name, then folds each finished match into
 * three averages and saves.
 */
#include "progress/GameTuneDataManager.h"

using namespace engine;

void GameTuneDataManager::OnInitData() {
    dataModel = std::make_unique<GameTuneModel>();
    dataModel->OnInit();
    linkData = "gameTuneData.dat";
}

void GameTuneDataManager::SaveData(int moveNumber, int matches, int timePass, int matchNumber) {
    GameTuneModel& m = *dataModel;
    // Taken before the additions: zero marks a profile with no averages yet. Moves of 10 then 20
    // give 10, then (10 + 20) / 2 = 15.
    const float s = m.moveNumberAvg + m.matchesAvg + m.timePassAvg;
    m.moveNumberAvg += static_cast<float>(moveNumber);
    m.matchesAvg += static_cast<float>(matches);
    m.timePassAvg += static_cast<float>(timePass);
    m.matchCount = matchNumber;
    if (s != 0) {
        m.moveNumberAvg /= 2;
        m.matchesAvg /= 2;
        m.timePassAvg /= 2;
    }
    Save();
}
