#include "progress/SaveGameManager.h"

#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"

namespace {
std::optional<int> ProfileLevel() {
    if (!UserDataManager::IsAlive() || !UserDataManager::instance->DataModel()) return {};
    return UserDataManager::instance->DataModel()->level;
}
}  // namespace

MatchCapture& SaveGameManager::Capture() {
    static MatchCapture c;
    return c;
}

void SaveGameManager::SetMatchCapture(MatchCapture capture) {
    Capture() = std::move(capture);
}
bool SaveGameManager::HasMatchCapture() {
    return static_cast<bool>(Capture());
}

void SaveGameManager::OnInitData() {
    dataModel = std::make_unique<SaveGameModel>();
    dataModel->OnInit();
    linkData = "saveGame.dat";
}

void SaveGameManager::OnLoaded() {
    const SaveGameModel& m = *dataModel;
    const std::optional<int> profile = ProfileLevel();
    // Files from before the level was saved carry none: they resume as they always did.
    if (!m.isSave || !m.level || !profile || *m.level == *profile) return;
    Debug::LogError(StrCat(LinkData(), " holds a match of level index ", *m.level,
                           " but the player is at ", *profile, "; a new match starts"));
    OnInitData();
    StartFresh();
}

const SaveGameModel* SaveGameManager::SavedMatch() const {
    return dataModel && dataModel->isSave ? dataModel.get() : nullptr;
}

bool SaveGameManager::CheckSavedMatchFits(const SavedMatchBounds& bounds) {
    if (!SavedMatch()) return false;
    const std::string why = CheckSavedMatch(*dataModel, bounds);
    if (why.empty()) return true;
    SetAside("cannot be resumed (" + why + ")");
    return false;
}

bool SaveGameManager::CaptureMatch() {
    if (!Capture()) return false;
    std::optional<MatchSnapshot> snap = Capture()();
    if (!snap) return false;
    SaveGameModel& m = *dataModel;
    if (snap->ended) {
        m.isSave = false;
        return true;
    }
    m.isSave = true;
    m.holderArr = RowInt::Serialize(snap->board);
    m.score = snap->score;
    m.freeRotate = snap->freeRotate;
    if (!m.listGroup) m.listGroup = GroupsSerialize{};
    m.listGroup->groupsInfo.assign(3, GroupSerialize{});
    for (size_t i = 0; i < 3; ++i) {
        const auto& slot = snap->tray[i];
        if (!slot.active) continue;  // an empty slot stays none and 0
        m.listGroup->groupsInfo[i].groupArr = RowInt::Serialize(slot.tiles);
        m.listGroup->groupsInfo[i].curRotate = slot.curRotate;
    }
    m.matchCount = snap->matchCount;
    m.moveCount = snap->moveCount;
    m.rotateUsed = snap->rotateUsed;
    m.level = ProfileLevel();
    m.goal = snap->goal;
    return true;
}

void SaveGameManager::SaveGame() {
    if (CaptureMatch()) SaveInBackground();
}

void SaveGameManager::RealSaveGame() {
    if (CaptureMatch()) Save();
}

void SaveGameManager::RestartGame() {
    // The match controller sets its per-match free rotates from this same remote value.
    dataModel->freeRotate = RemoteConfigManager::IsAlive()
                                ? RemoteConfigManager::instance->FreeRotatePerMatch()
                                : RemoteConfigManager::kDefaultFreeRotatePerMatch;
    dataModel->moveCount = 0;
    dataModel->rotateUsed = 0;
    Save();
}
