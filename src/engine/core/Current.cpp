/*
 * Keeps two global linked lists, the claimed references and the live sets, through which a set
 * swaps owners out and back. A reference joins its list at its first set() and leaves it on
 * destruction. Letting go also purges the sets through CurrentSet::forget(), so bringBack() cannot
 * restore an owner that has gone. The lists take no lock.
 */
#include "engine/core/Current.h"

#include <cstddef>

namespace engine {

namespace {
// The references claimed so far and the sets alive, each an intrusive list: a plain pointer
// each, constant-initialized, so a reference claimed during static start-up finds them ready.
CurrentBase* listedCurrents = nullptr;
CurrentSet* liveSets = nullptr;
}  // namespace

CurrentBase::~CurrentBase() {
    if (!listed_) return;
    // Walks the links rather than the nodes, so removing the head needs no special case.
    for (CurrentBase** at = &listedCurrents; *at; at = &(*at)->next_) {
        if (*at == this) {
            *at = next_;
            break;
        }
    }
    CurrentSet::forget(this, nullptr, true);
}

void CurrentBase::set(void* owner) {
    if (!listed_) {
        listed_ = true;
        next_ = listedCurrents;
        listedCurrents = this;
    }
    p_ = owner;
}

void CurrentBase::release(void* owner) {
    if (p_ == owner) p_ = fallback_;
    CurrentSet::forget(this, owner, false);
}

CurrentSet::CurrentSet() {
    next_ = liveSets;
    liveSets = this;
}

CurrentSet::~CurrentSet() {
    for (CurrentSet** at = &liveSets; *at; at = &(*at)->next_) {
        if (*at == this) {
            *at = next_;
            break;
        }
    }
}

void CurrentSet::putAside() {
    kept_.clear();
    for (CurrentBase* c = listedCurrents; c; c = c->next_) {
        // References already at their fallback are not kept, so bringBack() does not touch them.
        if (c->p_ != c->fallback_) kept_.emplace_back(c, c->p_);
        c->p_ = c->fallback_;
    }
}

void CurrentSet::bringBack() {
    for (auto& [current, owner] : kept_) current->p_ = owner;
    kept_.clear();
}

void CurrentSet::forget(CurrentBase* current, void* owner, bool dropped) {
    for (CurrentSet* s = liveSets; s; s = s->next_) {
        for (std::size_t i = 0; i < s->kept_.size();) {
            auto& [c, o] = s->kept_[i];
            if (c == current && (dropped || o == owner)) {
                // After the erase the next pair sits at i, so i stays put.
                s->kept_.erase(s->kept_.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }
}

}  // namespace engine
