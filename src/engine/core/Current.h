#pragma once
#include <cassert>

namespace engine {

// A long-lived reference to "the one of its kind" (the run's data holder, sound service, popup):
// read everywhere, set and cleared only by its owner through a `Claim` the owner holds. The claim
// lets go when the owner says so or, at the latest, when it is destroyed, so a reference never
// outlives what it names: after that it reads null (or the fallback it was made with), and
// reaching through it asserts instead of touching freed memory.
//
//   static engine::Current<Popup> ins;           // in the owner's class
//   engine::Current<Popup>::Claim claim_;        // a member of the owner
//   claim_.take(ins, this);                      // from here on, ins is this one
template <class T>
class Current {
  public:
    constexpr Current() = default;
    // What it names while no owner holds it (the run's own event stream, for instance).
    constexpr explicit Current(T* fallback) : p_(fallback), fallback_(fallback) {}
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    T* get() const { return p_; }
    operator T*() const { return p_; }
    T* operator->() const {
        assert(p_ && "read after its owner is gone");
        return p_;
    }
    T& operator*() const {
        assert(p_ && "read after its owner is gone");
        return *p_;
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
            current.p_ = owner;
        }
        void release() {
            if (current_ && current_->p_ == owner_) current_->p_ = current_->fallback_;
            current_ = nullptr;
            owner_ = nullptr;
        }
        bool held() const { return current_ && current_->p_ == owner_; }

      private:
        Current* current_ = nullptr;
        T* owner_ = nullptr;
    };

  private:
    T* p_ = nullptr;
    T* fallback_ = nullptr;
};

}  // namespace engine
