#pragma once
#include <memory>

// The one implementation of an outside service the game talks to: the local stand-in in a
// run, a recording double in tests, nothing until start-up installs one. Main thread only.
template <class T>
class ServiceSlot {
  public:
    static T* Current() { return slot().get(); }
    static std::shared_ptr<T> Shared() { return slot(); }
    static void Install(std::shared_ptr<T> service) { slot() = std::move(service); }

  private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> s;
        return s;
    }
};
