#pragma once
#include "engine/core/Math.h"

// What the match asks of the tutorial outside the road of a drop (that one joins through
// DropHooks), and what it tells it. The tutorial sits above the match: it implements this
// and registers itself while it lives. With none registered the match plays as if no
// tutorial existed.
class TutorialGate {
  public:
    // The match's events, besides an accepted drop, that a tutorial step may wait for.
    enum class Notice { Rotate, GrassGenerate, PrepareStage };
    // What the running step asks of the player, for the autoplayer.
    struct Advice {
        enum class Kind { Free, Hold, Drop, Rotate };
        Kind kind = Kind::Free;
        int slot = -1;
        engine::Vector2Int anchor;  // (row, column) of the accepted drop
    };

    virtual ~TutorialGate() = default;
    virtual bool IsShowTutorial() const = 0;
    virtual bool IsCustomMatch() const = 0;
    // A press on a piece, or the start of its drag, is cancelled.
    virtual bool RefusesDrag() const = 0;
    virtual void Notify(Notice notice) = 0;
    // A level has been cleared and the next one is about to be laid out.
    virtual void CheckIsPlayTut() = 0;
    virtual Advice AdviceNow() const = 0;

    // The registered tutorial, or null.
    static TutorialGate* Current() { return current; }
    static void Register(TutorialGate* gate) { current = gate; }
    static void Unregister(TutorialGate* gate) {
        if (current == gate) current = nullptr;
    }

    // Reads that stand for "no tutorial" when none is registered.
    static bool ShowsTutorial() { return current && current->IsShowTutorial(); }
    static bool ScriptsMatch() { return current && current->IsCustomMatch(); }
    static bool RefusesDrags() { return current && current->RefusesDrag(); }
    static void Tell(Notice notice) {
        if (current) current->Notify(notice);
    }

  private:
    static inline TutorialGate* current = nullptr;
};
