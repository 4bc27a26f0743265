#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Builds the player-data and tuning managers on one "ProgressManagers" object under
// `parent` (or at the scene root when parent is null), in the order their start-up
// needs: RemoteConfigManager, UserDataManager, SaveGameManager, GameTuneDataManager,
// GameTuneManager, DifficultyManager. Each file manager loads its file (writing the
// defaults on a first start) while it is created, so the files are ready when this
// returns.
//
// They live for the whole run: the match scene that replaces the preloading scene needs
// every one of them, so the object's root is marked to survive scene changes. Pass a
// dedicated root (for example the start-up's "Managers" object), not a canvas: the
// whole root tree survives.
engine::GameObject* CreateProgressManagers(engine::RectTransform* parent);
