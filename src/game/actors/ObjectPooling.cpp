/*
 * Hands out battle objects for reuse and builds new ones from factories when none is free. Arrows,
 * hit effects and numbers leave their list when taken and must be given back, while coins,
 * headshots and ice impacts stay listed and count as free when switched off. Enemies are only
 * looked up here; callers list and unlist them. New objects pass through adopt before use, and
 * created_ counts what was built.
 */
#include "game/actors/ObjectPooling.h"

#include <algorithm>

#include "engine/core.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/Arrow.h"
#include "game/actors/Coin.h"
#include "game/actors/Enemy.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjTimeLife.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"

namespace game {

engine::Current<ObjectPooling> ObjectPooling::ins;

namespace {
template <class T>
bool contains(const std::vector<T*>& v, const T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
template <class T>
bool erase(std::vector<T*>& v, const T* x) {
    // The result tells whether the object was listed, which resetArrow uses to recognise an arrow
    // that was in play.
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}
template <class T>
T* takeFirst(std::vector<T*>& v) {
    // The object that has waited longest goes out first, so one just returned rests as long as the
    // list allows.
    if (v.empty()) return nullptr;
    T* x = v.front();
    v.erase(v.begin());
    return x;
}
}  // namespace

// Gives the object's components their battle. It has to happen before the object is used: a
// number, for one, reaches the pool through that pointer when its time is up.
void ObjectPooling::adopt(engine::GameObject* o) {
    if (!o) return;
    // Made objects are a few component lookups once; nothing of this runs while a battle plays
    // from a filled pool.
    if (auto* a = o->getComponent<Arrow>()) a->battle = battle;
    if (auto* c = o->getComponent<Coin>()) c->battle = battle;
    if (auto* e = o->getComponent<Enemy>()) e->battle = battle;
    if (auto* n = o->getComponent<NumberSpr>()) n->battle = battle;
    if (auto* t = o->getComponent<ObjTimeLife>()) t->battle = battle;
}

// Adds to what is already there, so a second call makes a second set. A missing factory, or one
// that returns null, leaves that list shorter without an error.
void ObjectPooling::prefill(const Prefill& n) {
    if (arrowTemplate)
        for (int i = 0; i < n.arrows; ++i)
            if (Arrow* a = arrowTemplate()) {
                adopt(a->gameObject());
                a->gameObject()->setActive(false);
                arrow_idle.push_back(a);
                ++created_.arrows;
            }
    if (coinTemplate)
        for (int i = 0; i < n.coins; ++i)
            if (Coin* c = coinTemplate()) {
                adopt(c->gameObject());
                c->gameObject()->setActive(false);
                listCoin.push_back(c);
                ++created_.coins;
            }
    if (effNumTemplate)
        for (int i = 0; i < n.numbers; ++i)
            if (NumberSpr* num = effNumTemplate()) {
                // Not switched off like the others: a number stays active while it waits, with
                // only its animator off.
                adopt(num->gameObject());
                listEffnum.push_back(num);
                ++created_.numbers;
            }
    // The list and the counter are passed by reference, so one loop serves the three kinds of
    // plain effect objects.
    auto fill = [this](int count, const Factory<engine::GameObject>& make,
                       std::vector<engine::GameObject*>& list, int& counter) {
        if (!make) return;
        for (int i = 0; i < count; ++i)
            if (engine::GameObject* o = make()) {
                adopt(o);
                o->setActive(false);
                list.push_back(o);
                ++counter;
            }
    };
    fill(n.headshots, effHeadshotTemplate, listEffHeadshot, created_.headshots);
    fill(n.hitEffects, effHealth, listEffHealth, created_.hitEffects);
    fill(n.iceImpacts, effectIceImpact, listEffectIceImpact, created_.iceImpacts);
}

Arrow* ObjectPooling::getArrow(Weapons weapons, int id) {
    Arrow* a = takeFirst(arrow_idle);
    if (!a) {
        if (!arrowTemplate) {
            engine::Log::error("ObjectPooling: no projectile template");
            return nullptr;
        }
        a = arrowTemplate();
        if (!a) return nullptr;
        adopt(a->gameObject());
        ++created_.arrows;
    }
    // Listed as in play before setup, because resetArrow looks for it there when it comes back.
    arrow_play.push_back(a);

    if (auto* dh = DataHolder::ins.get(); dh && a->spr) {
        const auto& w = dh->weaponesData;
        // A negative id turns into a huge index here, which is why the sign is tested before the
        // index is used. An id outside its weapon's table leaves the sprite the arrow already has.
        size_t i = size_t(id);
        if (id >= 0) {
            if (weapons == Weapons::Spear && i < w.spearInfos.size())
                a->spr->setSprite(w.spearInfos[i].sprSpear);
            else if (weapons == Weapons::Archery && i < w.archeryInfos.size())
                a->spr->setSprite(w.archeryInfos[i].sprArrow);
            else if (weapons == Weapons::axe && i < w.axeInfos.size())
                a->spr->setSprite(w.axeInfos[i].sprAxe);
        }
    }
    // Set before the object is activated and set up, so that code run by either step sees the new
    // weapon.
    a->weapons = weapons;
    a->gameObject()->setActive(true);
    a->onSetup(id);
    return a;
}

void ObjectPooling::resetArrow(Arrow* arrow) {
    if (!arrow) return;
    // A projectile already back in the pool stays there once: a second return would hand the
    // same projectile out twice.
    if (!erase(arrow_play, arrow) && contains(arrow_idle, arrow)) return;
    arrow->onReturnedToPool();
    arrow_idle.push_back(arrow);
    // Detached from whatever it was attached to, so a waiting arrow does not move or vanish along
    // with its former parent.
    if (arrow->transform()->parent()) arrow->transform()->setParent(nullptr, true);
    arrow->gameObject()->setActive(false);
}

// Being switched off is the only sign that an object is free, and nothing is reserved here. The
// caller must activate the result before asking again, or the second call returns the same object.
engine::GameObject* ObjectPooling::scanPool(std::vector<engine::GameObject*>& list,
                                            const Factory<engine::GameObject>& make, int& counter) {
    for (auto* o : list)
        if (!o->activeSelf()) return o;
    if (!make) return nullptr;
    engine::GameObject* o = make();
    if (!o) return nullptr;
    adopt(o);
    // Made switched off, so that the caller's activation starts it as it starts a reused one.
    o->setActive(false);
    list.push_back(o);
    ++counter;
    return o;
}

engine::GameObject* ObjectPooling::getEffectHeadshot() {
    return scanPool(listEffHeadshot, effHeadshotTemplate, created_.headshots);
}

engine::GameObject* ObjectPooling::getEffectIceImpact() {
    return scanPool(listEffectIceImpact, effectIceImpact, created_.iceImpacts);
}

Coin* ObjectPooling::getCoin() {
    // Coins follow the same rule as scanPool: a coin is taken only once the caller has switched it
    // on.
    for (auto* c : listCoin)
        if (!c->gameObject()->activeSelf()) return c;
    if (!coinTemplate) return nullptr;
    Coin* c = coinTemplate();
    if (!c) return nullptr;
    adopt(c->gameObject());
    c->gameObject()->setActive(false);
    listCoin.push_back(c);
    ++created_.coins;
    return c;
}

// Returns the enemy without unlisting it. A caller that puts it into play has to call removeEnemy,
// or the next request gets the same one.
Enemy* ObjectPooling::getEnemy() { return listPeron.empty() ? nullptr : listPeron.front(); }

Enemy* ObjectPooling::getEnemy(std::string_view nameEnemy) {
    for (auto* e : listPeron)
        if (e->gameObject()->name() == nameEnemy) return e;
    return nullptr;
}

void ObjectPooling::addEnemy(Enemy* person) {
    // The check keeps an enemy from being listed twice, so a single removeEnemy is enough to take
    // it out.
    if (person && !contains(listPeron, person)) listPeron.push_back(person);
}

void ObjectPooling::removeEnemy(Enemy* person) { erase(listPeron, person); }

Enemy* ObjectPooling::getTemplateEnemy() {
    if (templates_enemy.empty() || !templates_enemy[0]) {
        engine::Log::error("ObjectPooling: no enemy template");
        return nullptr;
    }
    // Only the first template is used. The new enemy is not listed as idle; it enters the list
    // through addEnemy, as happens at the end of its life.
    Enemy* e = templates_enemy[0]();
    if (e) {
        adopt(e->gameObject());
        ++created_.enemies;
    }
    return e;
}

engine::GameObject* ObjectPooling::getEffHealth() {
    engine::GameObject* o = takeFirst(listEffHealth);
    if (!o) {
        if (!effHealth) return nullptr;
        o = effHealth();
        if (!o) return nullptr;
        adopt(o);
        ++created_.hitEffects;
        // Made switched off, so that the activation below starts its lifetime.
        o->setActive(false);
    }
    // The activation is what starts the effect's lifetime, so callers receive it already running
    // and need not switch it on.
    o->setActive(true);
    return o;
}

void ObjectPooling::addEffHealt(engine::GameObject* eff) {
    if (!eff) return;
    // Unparents and lists the effect but does not switch it off. That is left to the caller, and
    // getEffHealth needs it off for the next activation to start a new lifetime.
    if (eff->transform()->parent()) eff->transform()->setParent(nullptr, true);
    if (!contains(listEffHealth, eff)) listEffHealth.push_back(eff);
}

NumberSpr* ObjectPooling::getEffNum() {
    // The number is not marked as taken anywhere else; it comes back through addEffNum when its
    // own timer ends.
    if (NumberSpr* n = takeFirst(listEffnum)) return n;
    if (!effNumTemplate) return nullptr;
    NumberSpr* n = effNumTemplate();
    if (n) {
        adopt(n->gameObject());
        ++created_.numbers;
    }
    return n;
}

void ObjectPooling::addEffNum(NumberSpr* numberSpr) {
    if (numberSpr && !contains(listEffnum, numberSpr)) listEffnum.push_back(numberSpr);
}

}  // namespace game
