/*
 * Turns the player's profile into a fighter's strength, weapon and volley size, and handles arrow
 * skills, hits, the fall and the shield's announcement. init copies the equipped ids and then has
 * readData derive the numbers from them before the base setup runs. A chosen arrow skill is kept
 * in skillOfArrow and shown on the arrows in hand, until another skill replaces it or the fall
 * clears it.
 */
#include "game/actors/Hero.h"

#include "engine/core.h"
#include "engine/scene.h"
#include "game/actors/ActorUtil.h"
#include "game/actors/Arrow.h"
#include "game/actors/BattleContext.h"
#include "game/actors/BattleListener.h"
#include "game/actors/NumberSpr.h"
#include "game/actors/ObjectPooling.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameConfig.h"

namespace game {

using engine::Vec3;

Hero::Hero() { isHero = true; }

void Hero::init() {
    if (auto* dh = DataHolder::ins.get()) {
        id = dh->gameData.idHeroEquiped;
        idArchery = dh->gameData.idWeaponeEquiped;
        weapons = dh->gameData.weaponsEquiped;
    }
    // Has to follow the copies above: readData uses weapons and idArchery to find the bow's
    // volley.
    readData();
    loadSprite(id);
    Person::init();
    // Back at full strength (a continue, a replay): the bar says so too.
    updatePercent();
}

void Hero::readData() {
    auto* dh = DataHolder::ins.get();
    if (!dh) return;
    int idHero = dh->gameData.idHeroEquiped;
    // An id outside the hero table leaves damage, hit points and volley as they were.
    if (idHero < 0 || size_t(idHero) >= dh->heroData.heroInfos.size()) return;
    const HeroInfo& info = dh->heroData.heroInfos[size_t(idHero)];
    const HeroUnlock* unlock = infoHeroUnlock();
    // A hero without an unlock record counts as level 0 in both upgrades.
    int levelDame = unlock ? unlock->levelDame : 0;
    int levelHp = unlock ? unlock->levelHp : 0;
    dame = engine::satAdd(GameConfig::getPoint(levelDame, info.addPointDame), info.dameBefore);
    HP_before = engine::satAdd(GameConfig::getPoint(levelHp, info.addPointHp), info.hpBefore);

    // The equipped bow decides the volley: one, two or three arrows, or every release doubled.
    numArrow = 1;
    // Both values are reset before the bow is looked up, so changing to a spear or an axe drops
    // the old bow's volley. A doubling bow keeps numArrow at 1 and sets only the flag.
    doublesEveryRelease = false;
    const auto& bows = dh->weaponesData.archeryInfos;
    if (weapons == Weapons::Archery && idArchery >= 0 && size_t(idArchery) < bows.size()) {
        switch (bows[size_t(idArchery)].archerySkill) {
            case ArcherySkill::one:
                numArrow = 1;
                break;
            case ArcherySkill::two:
                numArrow = 2;
                break;
            case ArcherySkill::three:
                numArrow = 3;
                break;
            case ArcherySkill::duplicate:
                doublesEveryRelease = true;
                break;
        }
    }
}

// The result points into the profile's own list, so writing through it changes the profile, and it
// should not be kept while that list is being changed. Null means the equipped hero has no record.
HeroUnlock* Hero::infoHeroUnlock() {
    auto* dh = DataHolder::ins.get();
    if (!dh) return nullptr;
    for (auto& u : dh->gameData.heroUnlocks)
        if (u.id == dh->gameData.idHeroEquiped) return &u;
    return nullptr;
}

void Hero::attack() { release(); }

namespace {
// Lights one effect and puts out the other on each arrow in hand, so the skill chosen last is the
// one seen. Empty slots are skipped, and the axe has its own offset for the effect.
void loadSkill(Hero& h, bool fire) {
    Vec3 pos = h.weapons == Weapons::axe ? Vec3(-0.5f, 0.4f, 0.f) : Vec3(2.65f, 0.f, 0.f);
    for (Arrow* a : h.arrows) {
        if (!a) continue;
        if (a->fireEff) a->fireEff->transform()->setLocalPosition(pos);
        if (a->iceEff) a->iceEff->transform()->setLocalPosition(pos);
        actor::setActive(a->fireEff, fire);
        actor::setActive(a->iceEff, !fire);
    }
}
}  // namespace

void Hero::addFireArrow() {
    if (is_die || !battle->running()) return;
    loadSkill(*this, true);
    skillOfArrow = ArrowSkill::fire;
}

void Hero::AddFreezeSkill() {
    loadSkill(*this, false);
    skillOfArrow = ArrowSkill::freeze;
}

void Hero::onShowEffContinue() {
    if (!effectContinue) return;
    effectContinue->setActive(true);
    delayFunction(1.f, [this] { effectContinue->setActive(false); });
}

void Hero::struck(const HitResult& r, BodyParts bodyParts, const Arrow*) {
    if (gameManager) gameManager->blowLanded({r.damage, bodyParts == BodyParts::Head});
    if (NumberSpr* n = battle->pool->getEffNum())
        n->onShow(r.damage, transform()->position() + Vec3(0.f, 1.5f, 0.f),
                  engine::Color(1.f, 0.f, 0.f, 1.f));
}

// The hero's fall drops no coins and shows no number; its shield goes with it, and the battle
// ends the attempt when told.
Person::Fall Hero::beforeFall() {
    // An unspent skill ends with the fall and is not carried into the next attempt.
    skillOfArrow = ArrowSkill::none;
    Fall f;
    // Only the object is given, with no delayed call to cancel, because the shield switches itself
    // off.
    f.off[0].object = protect;
    return f;
}

void Hero::playAudioUpgrade() { playAudio(audioUpgrade); }

void Hero::update() {
    // The shield is shown by the battle's skill and switches itself off after its lifetime.
    bool shown = actor::isActive(protect);
    // Comparing with the previous frame sends the event once per showing: a shield that stays up
    // for 300 frames is announced on the first of them only.
    if (shown && !protectShown_)
        battle->events.emit("shield", {{"target", eventTarget}, {"time", kShieldLifetime}});
    protectShown_ = shown;
}

}  // namespace game
