#pragma once
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "engine/core/MainThread.h"
#include "engine/core/MonoSingleton.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SaveSerializer.h"

// A manager that owns one persisted record M, kept in one file of the persistent data
// folder and loaded in the creation step. M names its type in `kSaveTypeName`; the file
// holds it in the SaveSerializer encoding. Every write goes through the shared write
// queue, so writes of one file never overlap and land in the order they were asked for.
template <class T, class M>
class BaseUserDataManager : public MonoSingleton<T> {
  public:
    M* DataModel() const { return dataModel.get(); }
    void SetDataModel(std::unique_ptr<M> model) { dataModel = std::move(model); }
    bool IsGetDataDone() const { return isGetDataDone; }
    bool IsHaveData() const { return isHaveData; }

    // The creation step: register the one instance, then load the file.
    void Awake() override {
        isHaveData = false;
        MonoSingleton<T>::Awake();
        if (MonoSingleton<T>::instance != static_cast<T*>(this)) return;
        OnInitData();
        Load();
    }
    void Start() override {}

    // A fresh record with its defaults (OnInit run) and the file name in `linkData`.
    virtual void OnInitData() = 0;

    // Back to defaults, on disk too.
    virtual void ResetData() {
        OnInitData();
        dataModel->OnInit();
        Save();
    }

    // Runs after a fresh record has replaced a missing or unreadable file.
    virtual void OnCreateData() {}

    // Writes the record now; the caller waits for the write (and any queued before it).
    virtual void Save() {
        if (!dataModel || linkData.empty()) return;
        std::string err;
        bool ok = FileWriteQueue::Shared().WriteNow(LinkData(), Encode(), &err);
        OnWriteEnded(ok, err);
    }

    virtual void Load() {
        FileWriteQueue::Shared().Flush();  // a write still on its way lands before this read
        OnInitData();
        const std::string path = LinkData();
        if (!FileIo::Exists(path)) {
            dataModel->OnInit();
            OnCreateData();
            Save();
            return;
        }
        std::string err;
        auto bytes = FileIo::ReadAll(path, &err);
        auto read = std::make_unique<M>();
        JsonResult r = bytes ? SaveSerializer::Deserialize(*bytes, M::kSaveTypeName, *read)
                             : JsonResult::Fail(err);
        if (r) {
            dataModel = std::move(read);
            isHaveData = true;
            isGetDataDone = true;
            return;
        }
        Debug::LogWarning(path + " is unreadable, starting again from defaults: " + r.error);
        isGetDataDone = true;
        dataModel->OnInit();
        OnCreateData();
        Save();
    }

    // The data folder, "/" and the file name; computed once.
    std::string LinkData() {
        if (fullPath.empty()) fullPath = Application::persistentDataPath() + "/" + linkData;
        return fullPath;
    }

  protected:
    // Snapshot the record now, on the main thread; encoding and writing run on the worker
    // and the outcome comes back through the main-thread queue.
    void SaveInBackground() {
        if (!dataModel || linkData.empty()) return;
        Weak<T> self(static_cast<T*>(this));
        auto snapshot = std::make_shared<const M>(*dataModel);
        FileWriteQueue::Shared().EnqueueProduced(
            LinkData(),
            [snapshot] { return SaveSerializer::Serialize(*snapshot, M::kSaveTypeName); },
            [self](bool ok, const std::string& err) {
                MainThread::Post([self, ok, err] {
                    if (T* m = self.get()) m->OnWriteEnded(ok, err);
                });
            });
    }

    void OnWriteEnded(bool ok, const std::string& err) {
        isGetDataDone = true;
        if (ok) {
            isHaveData = true;
            return;
        }
        CommonLog::LogError("Can's save");
        Debug::LogWarning(err);
    }

    std::string Encode() const { return SaveSerializer::Serialize(*dataModel, M::kSaveTypeName); }

    std::unique_ptr<M> dataModel;
    bool isHaveData = false;
    bool isGetDataDone = false;
    std::string linkData;
    std::string fullPath;
};
