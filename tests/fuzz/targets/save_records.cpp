// The save-file reader of each profile-side record, as a start meets the file: the
// manager reads it, clamps it into its ranges or sets it aside and starts from defaults.
// Byte 0 picks the record and whether the rest is the whole file (so its header's length
// and checksum can lie) or a payload that is given a true header.
#include <cstdlib>
#include <string>

#include "../FuzzSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SaveSerializer.h"
#include "progress/GameTuneDataManager.h"
#include "progress/SavedRanges.h"
#include "progress/UserDataManager.h"
#include "reminders/LocalNotificationManager.h"

using namespace engine;

namespace {

// After a load every saved number lies in its range.
struct InRange {
    template <class T, class L>
    void operator()(const std::string&, T& value, L lo, L hi) {
        if (!(value >= static_cast<T>(lo) && value <= static_cast<T>(hi))) std::abort();
    }
    template <class T, class L>
    void operator()(const std::string& name, std::optional<T>& value, L lo, L hi) {
        if (value) (*this)(name, *value, lo, hi);
    }
};

template <class Manager, class Model>
void LoadAs(const char* file, std::string_view rest, bool wrap) {
    const std::string& dir = fuzz::Scratch("records");
    fuzz::Clear(dir);
    Application::SetPersistentDataPath(dir);
    fuzz::WriteFile(
        dir + "/" + file,
        wrap ? SaveSerializer::Wrap(std::string(rest), Model::kSaveTypeName) : std::string(rest));
    Manager* m = GameObject::Create("manager")->template AddComponent<Manager>();
    Model* model = m->DataModel();
    if (!model) std::abort();
    if constexpr (HasSavedRanges<Model>) {
        InRange check;
        model->SavedRanges(check);
    }
    // What is in memory writes and reads back to the same bytes.
    const std::string bytes = SaveSerializer::Serialize(*model, Model::kSaveTypeName);
    Model back;
    if (!SaveSerializer::Deserialize(bytes, Model::kSaveTypeName, back)) std::abort();
    if (SaveSerializer::Serialize(back, Model::kSaveTypeName) != bytes) std::abort();
    FileWriteQueue::Shared().Flush();
    Engine::Shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size < 1) return 0;
    const bool wrap = data[0] & 1;
    const std::string_view rest = fuzz::AsText(data + 1, size - 1);
    switch ((data[0] >> 1) % 3) {
        case 0:
            LoadAs<UserDataManager, UserDataModel>("userData.dat", rest, wrap);
            break;
        case 1:
            LoadAs<GameTuneDataManager, GameTuneModel>("gameTuneData.dat", rest, wrap);
            break;
        default:
            LoadAs<LocalNotificationManager, LocalNotificationModel>("userAdvInformation.dat", rest,
                                                                     wrap);
    }
    return 0;
}
