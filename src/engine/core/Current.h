#pragma once
#include <cassert>
#include <utility>
#include <vector>

namespace engine {

class CurrentSet;

// What every Current<T> shares, whatever it names: the pointer, the fallback, and its place in
// the list of references that have been claimed (those a CurrentSet puts aside and brings back).
class CurrentBase {
  public:
    CurrentBase(const CurrentBase&) = delete;
    CurrentBase& operator=(const CurrentBase&) = delete;

  protected:
    constexpr CurrentBase() = default;
    constexpr explicit CurrentBase(void* fallback) : p_(fallback), fallback_(fallback) {}
    ~CurrentBase();

    void set(void* owner);
    // The owner lets go: whatever names it, here or put aside, goes back to the fallback.
    void release(void* owner);

    void* p_ = nullptr;
    void* fallback_ = nullptr;

  private:
    friend class CurrentSet;
    CurrentBase* next_ = nullptr;
    bool listed_ = false;
};

// A long-lived reference to "the one of its kind" (the run's data holder, sound service, popup):
// read everywhere, set and cleared only by its owner through a `Claim` the owner holds. The claim
// lets go when the owner says so or, at the latest, when it is destroyed, so a reference never
// outlives what it names: after that it reads null (or the fallback it was made with), and
// reaching through it asserts instead of touching freed memory.
//
//   static engine::Current<Popup> ins;           // in the owner's class
//   engine::Current<Popup>::Claim claim_;        // a member of the owner
//   claim_.take(ins, this);                      // from here on, ins is this one
//
// Each run keeps its own: while one run of a process goes, another run's references are put
// aside (see CurrentSet), so two runs never read each other's owners.
template <class T>
class Current : public CurrentBase {
  public:
    constexpr Current() = default;
    // What it names while no owner holds it (the run's own event stream, for instance).
    constexpr explicit Current(T* fallback) : CurrentBase(fallback) {}

    T* get() const { return static_cast<T*>(p_); }
    operator T*() const { return get(); }
    T* operator->() const {
        assert(p_ && "read after its owner is gone");
        return get();
    }
    T& operator*() const {
        assert(p_ && "read after its owner is gone");
        return *get();
    }

    // The owner's hold on the reference. A later claim by another owner takes it over; an earlier
    // owner letting go afterwards leaves the later one in place.
    class Claim {
      public:
        Claim() = default;
        ~Claim() { release(); }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

        void take(Current& current, T* owner) {
            release();
            current_ = &current;
            owner_ = owner;
            current.set(owner);
        }
        void release() {
            if (current_) current_->CurrentBase::release(owner_);
            current_ = nullptr;
            owner_ = nullptr;
        }
        bool held() const { return current_ && current_->get() == owner_; }

      private:
        Current* current_ = nullptr;
        T* owner_ = nullptr;
    };
};

// The references of a run while another run of the process goes: putAside() keeps what every
// claimed reference names and returns each to its fallback; bringBack() puts the kept ones in
// place again. An owner that lets go meanwhile is forgotten here too, so nothing kept dangles.
class CurrentSet {
  public:
    CurrentSet();
    ~CurrentSet();
    CurrentSet(const CurrentSet&) = delete;
    CurrentSet& operator=(const CurrentSet&) = delete;

    void putAside();
    void bringBack();

  private:
    friend class CurrentBase;
    // Every reference kept here that names `owner` goes back to its fallback (or, for a
    // reference being destroyed, is dropped).
    static void forget(CurrentBase* current, void* owner, bool dropped);
    std::vector<std::pair<CurrentBase*, void*>> kept_;
    CurrentSet* next_ = nullptr;
};

}  // namespace engine
