/*
 * Keeps the record of the unfinished match and moves it between the running match and the save
 * file. A save asks the registered capture function for a snapshot, copies that into dataModel,
 * then writes it at once or in the background. After loading, OnLoaded drops a match of another
 * level, and CheckSavedMatchFits tests the rest against the board. CopyForWrite gives a writer its
 * own copy of the model, with grid storage reused.
 */
#include "progress/SaveGameManager.h"

#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"

using namespace engine;

namespace {
std::optional<int> ProfileLevel() {
    if (!UserDataManager::IsAlive() || !UserDataManager::instance->DataModel()) return {};
    return UserDataManager::instance->DataModel()->level;
}
}  // namespace

MatchCapture& SaveGameManager::Capture() {
    // Built on first use, so a match can register whatever the order of static initialisation.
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
    // This frees the model that `m` refers to, so the message above has to be built first.
    OnInitData();
    StartFresh();
}

const SaveGameModel* SaveGameManager::SavedMatch() const {
    return dataModel && dataModel->isSave ? dataModel.get() : nullptr;
}

bool SaveGameManager::CheckSavedMatchFits(const SavedMatchBounds& bounds) {
    if (!SavedMatch()) return false;
    // An empty answer means the match fits; otherwise the text becomes part of the reason given to
    // SetAside.
    const std::string why = CheckSavedMatch(*dataModel, bounds);
    if (why.empty()) return true;
    SetAside("cannot be resumed (" + why + ")");
    return false;
}

bool SaveGameManager::CaptureMatch() {
    if (!Capture()) return false;
    MatchSnapshot& snap = snapshot_;
    // When the capture function declines, the model stays as it was and the callers write nothing.
    if (!Capture()(snap)) return false;
    SaveGameModel& m = *dataModel;
    // An ended match still returns true, so the cleared isSave reaches the file and the match is
    // not offered again. The other fields keep their last values.
    if (snap.ended) {
        m.isSave = false;
        return true;
    }
    m.isSave = true;
    RowInt::SerializeInto(snap.board, m.holderArr);
    m.score = snap.score;
    m.freeRotate = snap.freeRotate;
    // The tray is optional in the record and may be absent, so it is created before its slots are
    // used.
    if (!m.listGroup) m.listGroup = GroupsSerialize{};
    auto& slots = m.listGroup->groupsInfo;
    slots.resize(snap.tray.size());
    for (size_t i = 0; i < snap.tray.size(); ++i) {
        const auto& piece = snap.tray[i];
        GroupSerialize& slot = slots[i];
        // An empty slot is saved as none and 0; its rows wait aside for the next piece.
        if (!piece.active) {
            RowInt::Retire(slot.groupArr);
            slot.curRotate = 0;
            continue;
        }
        // Engage may hand back a record with old rows; SerializeInto resizes it and overwrites
        // every cell.
        RowInt::SerializeInto(piece.tiles, RowInt::Engage(slot.groupArr));
        slot.curRotate = piece.curRotate;
    }
    m.matchCount = snap.matchCount;
    m.moveCount = snap.moveCount;
    m.rotateUsed = snap.rotateUsed;
    // Stays empty when no profile is available, and OnLoaded then accepts the match without
    // comparing levels.
    m.level = ProfileLevel();
    m.goal = snap.goal;
    return true;
}

// A field added to the model must be copied here too, or the written copy keeps its earlier value.
void SaveGameManager::CopyForWrite(const SaveGameModel& from, SaveGameModel& to) {
    // Field by field (every one of them), so the copy keeps its grids' storage.
    to.isSave = from.isSave;
    RowInt::CopyInto(from.holderArr, to.holderArr);
    if (!from.listGroup) {
        // Resetting the tray would free the rows of its pieces, so they are put aside first.
        if (to.listGroup)
            for (GroupSerialize& g : to.listGroup->groupsInfo) RowInt::Retire(g.groupArr);
        to.listGroup.reset();
    } else {
        if (!to.listGroup) to.listGroup = GroupsSerialize{};
        auto& dst = to.listGroup->groupsInfo;
        const auto& src = from.listGroup->groupsInfo;
        // Slots about to be cut off give up their rows before the resize destroys them. With 3
        // slots in the copy and 1 in the source, slots 1 and 2 are retired.
        for (size_t i = src.size(); i < dst.size(); ++i) RowInt::Retire(dst[i].groupArr);
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) {
            RowInt::CopyInto(src[i].groupArr, dst[i].groupArr);
            dst[i].curRotate = src[i].curRotate;
        }
    }
    to.freeRotate = from.freeRotate;
    to.score = from.score;
    to.matchCount = from.matchCount;
    to.moveCount = from.moveCount;
    to.rotateUsed = from.rotateUsed;
    to.level = from.level;
    to.goal = from.goal;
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
