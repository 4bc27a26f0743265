#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "engine/core/MainThread.h"
#include "engine/core/MonoSingleton.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SaveSerializer.h"
#include "progress/SaveFailureLog.h"
#include "progress/SavedRanges.h"

// A manager that owns one persisted record M, kept in one file of the persistent data
// folder and loaded in the creation step. M names its type in `kSaveTypeName`; the file
// holds it in the SaveSerializer encoding. Every write goes through the shared write
// queue, so writes of one file never overlap and land in the order they were asked for.
//
// A file that cannot be used (damaged, cut, foreign, too big, from a newer build, a
// folder in its place) is never written over: it is moved aside to "<name>.bad" (the last
// three are kept), the reason goes to the log at error level, and the record starts
// from its defaults.
template <class T, class M>
class BaseUserDataManager : public engine::MonoSingleton<T> {
  public:
    static constexpr size_t kMaxFileBytes = 4u << 20;  // far above any record we write
    static constexpr const char* kSetAsideSuffix = ".bad";
    static constexpr int kSetAsideKept = 3;

    M* DataModel() const { return dataModel.get(); }
    void SetDataModel(std::unique_ptr<M> model) { dataModel = std::move(model); }
    bool IsGetDataDone() const { return isGetDataDone; }
    bool IsHaveData() const { return isHaveData; }

    // The creation step: register the one instance, then load the file.
    void Awake() override {
        isHaveData = false;
        engine::MonoSingleton<T>::Awake();
        if (engine::MonoSingleton<T>::instance != static_cast<T*>(this)) return;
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
    // Runs after the file has been read into the record (values already in range).
    virtual void OnLoaded() {}

    // Writes the record now; the caller waits for the write (and any queued before it).
    virtual void Save() {
        if (!dataModel || linkData.empty() || writesBlocked) return;
        std::string err;
        bool ok = engine::FileWriteQueue::Shared().WriteNow(LinkData(), Encode(), &err);
        OnWriteEnded(ok, err);
    }

    virtual void Load() {
        engine::FileWriteQueue::Shared()
            .Flush();  // a write still on its way lands before this read
        OnInitData();
        const std::string path = LinkData();
        switch (engine::FileIo::KindOf(path)) {
            case engine::FileIo::Kind::Missing:
                StartFresh();
                return;
            case engine::FileIo::Kind::Other:
                SetAside("is not a file");
                return;
            case engine::FileIo::Kind::File:
                break;
        }
        std::string err;
        auto bytes = engine::FileIo::ReadAll(path, &err, kMaxFileBytes);
        auto read = std::make_unique<M>();
        engine::JsonResult r =
            bytes ? engine::SaveSerializer::Deserialize(*bytes, M::kSaveTypeName, *read)
                  : engine::JsonResult::Fail(err);
        if (!r) {
            SetAside(
                bytes && engine::SaveSerializer::IsNewerFormat(*bytes)
                    ? engine::StrCat("was written by a newer version of the game (save format ",
                                     *engine::SaveSerializer::FormatVersionOf(*bytes), ")")
                    : "is unreadable (" + r.error + ")");
            return;
        }
        if constexpr (HasSavedRanges<M>) {
            RangeClamp clamp(linkData);
            read->SavedRanges(clamp);
        }
        dataModel = std::move(read);
        isHaveData = true;
        isGetDataDone = true;
        OnLoaded();
    }

    // The data folder, "/" and the file name; computed once.
    std::string LinkData() {
        if (fullPath.empty()) fullPath = engine::Application::persistentDataPath() + "/" + linkData;
        return fullPath;
    }

  protected:
    // Snapshot the record now, on the main thread; encoding and writing run on the worker
    // and the outcome comes back through the main-thread queue.
    void SaveInBackground() {
        if (!dataModel || linkData.empty() || writesBlocked) return;
        Snapshot& snap = FreeSnapshot();
        CopyForWrite(*dataModel, snap.model);
        snap.owner = engine::Weak<T>(static_cast<T*>(this));
        if (fullPath.empty()) LinkData();
        if (snap.path != fullPath) snap.path = fullPath;
        // The closures hold only the copy's address, so they fit inside the functions
        // without the heap.
        Snapshot* s = &snap;
        engine::FileWriteQueue::Shared().EnqueueProduced(
            snap.path,
            [s] { return engine::SaveSerializer::Serialize(s->model, M::kSaveTypeName); },
            [s](bool ok, const std::string& err) {
                engine::Weak<T> owner = s->owner;
                std::string path = s->path;
                s->inUse.store(false, std::memory_order_release);  // free for the next save
                engine::MainThread::Post([owner, path, ok, err] {
                    if (!ok) SaveFailureLog::Report(path, err);
                    if (T* m = owner.get()) m->MarkWriteEnded(ok);
                });
            });
    }

    // Copies the record for the writer; a record with grids may keep the copy's storage.
    virtual void CopyForWrite(const M& from, M& to) { to = from; }

    void OnWriteEnded(bool ok, const std::string& err) {
        if (!ok) SaveFailureLog::Report(LinkData(), err);
        MarkWriteEnded(ok);
    }
    void MarkWriteEnded(bool ok) {
        isGetDataDone = true;
        if (ok) isHaveData = true;
    }

    // The file on disk cannot be used: keep it out of harm's way, then go on from
    // defaults. Should it not move, it is not written over either: this run keeps the
    // record in memory only.
    void SetAside(const std::string& reason) {
        engine::FileWriteQueue::Shared().Flush();
        const std::string path = LinkData();
        std::string moveErr;
        auto movedTo = engine::FileIo::MoveAside(path, kSetAsideSuffix, kSetAsideKept, &moveErr);
        OnInitData();
        if (movedTo) {
            engine::Debug::LogError(engine::StrCat(path, " ", reason, "; it is kept as ", *movedTo,
                                                   " and the game starts from defaults"));
            StartFresh();
            return;
        }
        writesBlocked = true;
        engine::Debug::LogError(
            engine::StrCat(path, " ", reason, " and cannot be moved aside (", moveErr,
                           "); it is left alone and this run does not save it"));
        isGetDataDone = true;
        dataModel->OnInit();
        OnCreateData();
    }

    // Defaults, written at once.
    void StartFresh() {
        isGetDataDone = true;
        dataModel->OnInit();
        OnCreateData();
        Save();
    }

    std::string Encode() const {
        return engine::SaveSerializer::Serialize(*dataModel, M::kSaveTypeName);
    }

    // A copy of the record for the writer: kept and reused (a drop must not cost the
    // heap), in use from its save until its write has ended.
    struct Snapshot {
        M model;
        engine::Weak<T> owner;
        std::string path;
        std::atomic<bool> inUse{false};
    };
    static Snapshot& FreeSnapshot() {
        // Never freed: a write still queued when the program ends may be using one.
        static auto* copies = new std::vector<std::unique_ptr<Snapshot>>();
        for (auto& c : *copies)
            if (!c->inUse.load(std::memory_order_acquire)) {
                c->inUse.store(true, std::memory_order_relaxed);
                return *c;
            }
        copies->push_back(std::make_unique<Snapshot>());
        copies->back()->inUse.store(true, std::memory_order_relaxed);
        return *copies->back();
    }

    std::unique_ptr<M> dataModel;
    bool isHaveData = false;
    bool isGetDataDone = false;
    bool writesBlocked = false;  // the unusable file could not be moved out of the way
    std::string linkData;
    std::string fullPath;
};
