#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. addListener returns an id to
// remove that listener with. During invoke, a listener removed by an earlier one is skipped
// and one added is first called by the next invoke.
template <typename... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;
    using Id = uint32_t;

    Id addListener(Fn fn) {
        Id id = ++lastId_;
        listeners_.push_back(std::make_unique<Listener>(Listener{id, std::move(fn)}));
        return id;
    }
    bool removeListener(Id id) {
        for (auto& l : listeners_)
            if (l->id == id && id != 0) {
                l->id = 0;
                if (depth_ == 0) compact();
                return true;
            }
        return false;
    }
    void removeAllListeners() {
        for (auto& l : listeners_) l->id = 0;
        if (depth_ == 0) compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l->id != 0;
        return n;
    }
    void invoke(Args... args) {
        size_t n = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            // Listeners live behind pointers: one that adds others may grow the vector.
            Listener* l = listeners_[i].get();
            if (l->id != 0) l->fn(args...);
        }
        if (--depth_ == 0) compact();
    }

  private:
    struct Listener {
        Id id;
        Fn fn;
    };
    void compact() {
        std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return l->id == 0; });
    }
    std::vector<std::unique_ptr<Listener>> listeners_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
