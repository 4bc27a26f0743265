#pragma once
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Shared liveness flag: weak handles keep it and see when the object is gone.
struct LifeToken {
    bool alive = true;
};

// Base of every engine object. Destroy is deferred to the end of the frame.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    int GetInstanceID() const { return id_; }
    // True once Destroy has been asked for; the object stays usable until the frame ends.
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    static void Destroy(Object* obj);
    static void DontDestroyOnLoad(GameObject* go);

  protected:
    friend class World;
    bool destroying_ = false;

  private:
    int id_;
    std::shared_ptr<LifeToken> life_;
};

// A handle that knows when its object is gone. Check it (or call get()) before use.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
