#pragma once
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "progress/Grid.h"

class GroupTiles;
class SaveGameModel;

// The tray: three slots filled as a set, refilled when the last piece of the set has been
// dropped, their looks kept in step with whether each piece fits, and the out-of-space
// check after every drop.
class CreateGroupZone : public engine::MonoSingleton<CreateGroupZone> {
  public:
    // Settings: the slots in tray order.
    std::vector<GroupTiles*> groupTilesInfo;

    void Awake() override;
    void Start() override;
    virtual void CreateGroups();
    virtual void RefreshGroups();
    virtual void CheckGameOver();
    // Scripted pieces (the tutorial): slot i takes grid i.
    virtual void CreateGroup(const std::vector<IntGrid>& arrValue);
    void CheckAllGroup();
    void RestartGame();
    engine::Vector3 GroupPos(int id, bool isRotate) const;

    const std::vector<GroupTiles*>& GroupTilesInfo() const { return groupTilesInfo; }
    int GroupRemain() const { return groupRemain; }
    // No drag going on and every piece has finished appearing.
    bool IsIdle() const;

  private:
    // Slot i takes the saved piece i; groupRemain counts the slots that got one.
    void RestoreSavedPieces(const SaveGameModel& saved);

    int countGroupCreate = 0;
    int groupRemain = 0;
};
