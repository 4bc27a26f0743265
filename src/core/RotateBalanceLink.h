#pragma once
#include <functional>

// What both rotate displays follow: the match's total balance (raised whenever the free
// balance is set) and the profile's owned-rotate changes. Unsubscribes from each owner
// that is still alive.
class RotateBalanceLink {
  public:
    void Subscribe(std::function<void(int)> onTotal, std::function<void(bool)> onChange);
    void Unsubscribe();
    ~RotateBalanceLink() { Unsubscribe(); }

    static int Total();    // free + owned, 0 without a match
    static int Claimed();  // rotates of the reward being announced

  private:
    int rotateSub_ = 0, changeSub_ = 0;
};
