// The campaign's player on Home and on the result panel: the errands a player runs between
// battles (the gift, the wheel, the achievements, the shops), each made of presses on named
// controls as a person makes them, with the choices of the session's policy.
#include <algorithm>

#include "engine/scene.h"
#include "engine/ui.h"
#include "game/battle/GameManager.h"
#include "game/bot/Autoplay.h"
#include "game/core/BattleChoice.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/GameConfig.h"
#include "game/data/GameTexts.h"
#include "game/ui/UiKit.h"

namespace game {

using engine::GameObject;

namespace {

// A null object counts as hidden, so the result of a failed path lookup can be passed straight in.
bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// Stricter than shown(): the object must also carry a Button that is interactable at the moment.
// The errands use it to choose another course when a button is greyed out, where tap() would go on
// waiting for it.
bool pressable(const GameObject* o) {
    if (!shown(o)) return false;
    auto* b = o->getComponent<engine::Button>();
    return b && b->interactable();
}

// Passes a null parent through as null, so lookups can be nested without a check at each level;
// shown() at the end of the chain then answers false.
GameObject* child(GameObject* parent, const std::string& path) {
    return parent ? parent->find(path) : nullptr;
}

// Children are counted in the order of the parent's transform. The check for a negative n also
// takes in the -1 that nextHero() and nextBow() give when there is nothing left to buy.
GameObject* nthChild(GameObject* parent, int n) {
    if (!parent || n < 0) return nullptr;
    const auto& kids = parent->transform()->children();
    return size_t(n) < kids.size() ? kids[size_t(n)]->gameObject() : nullptr;
}

GameData* profile() { return DataHolder::ins ? &DataHolder::ins->gameData : nullptr; }

// The first hero of the shop not owned yet (-1: all owned).
int nextHero() {
    const DataHolder* d = DataHolder::ins;
    if (!d) return -1;
    for (int i = 0; i < int(d->heroData.heroInfos.size()); ++i) {
        bool owned = false;
        // A hero's id is its position in heroInfos, so the loop index is compared with the
        // unlock's id directly.
        for (const HeroUnlock& h : d->gameData.heroUnlocks) owned = owned || h.id == i;
        if (!owned) return i;
    }
    return -1;
}

int nextBow() {
    const DataHolder* d = DataHolder::ins;
    if (!d) return -1;
    for (int i = 0; i < int(d->weaponesData.archeryInfos.size()); ++i) {
        bool owned = false;
        // The unlock list is shared by several kinds of weapon, so both the kind and the id must
        // match; the id alone could belong to another kind and make a bow look owned.
        for (const WeaponesUnlock& w : d->gameData.weaponesUnlocks)
            owned = owned || (w.weapon == Weapons::Archery && w.id == i);
        if (!owned) return i;
    }
    return -1;
}

// Takes the result of nextHero(), so -1 is refused here, while an index past the end of heroInfos
// is not checked for.
bool heroAffordable(int i) {
    const DataHolder* d = DataHolder::ins;
    if (!d || i < 0) return false;
    const HeroInfo& h = d->heroData.heroInfos[size_t(i)];
    // The hero's own price type picks the purse: a gem price is held against the gems, any other
    // against the coins.
    return h.typeGem == GemType::Gem ? d->gameData.gem >= h.value : d->gameData.coin >= h.value;
}

bool bowAffordable(int i) {
    const DataHolder* d = DataHolder::ins;
    return d && i >= 0 && d->gameData.coin >= d->weaponesData.archeryInfos[size_t(i)].value;
}

// Returns a pointer into the profile's own unlock list, or null when the equipped id is out of the
// shop's range or has no unlock entry. Callers rely on that range check and index heroInfos by the
// id without another.
HeroUnlock* equippedHero() {
    GameData* gd = profile();
    if (!gd || !DataHolder::ins || gd->idHeroEquiped < 0 ||
        gd->idHeroEquiped >= int(DataHolder::ins->heroData.heroInfos.size()))
        return nullptr;
    for (HeroUnlock& h : gd->heroUnlocks)
        if (h.id == gd->idHeroEquiped) return &h;
    return nullptr;
}

// What one more level of the equipped hero's damage costs (-1: none to buy).
int damageUpgradePrice() {
    const HeroUnlock* h = equippedHero();
    if (!h || h->levelDame >= GameData::kMaxUpgradeLevel) return -1;
    const HeroInfo& info = DataHolder::ins->heroData.heroInfos[size_t(h->id)];
    // The price is a fixed base plus a part that depends on the level already reached, so it has
    // to be worked out again after each upgrade.
    return engine::satAdd(info.coinUpdateBefore, GameConfig::getPoint(h->levelDame, info.addCoin));
}

// The gems the policy exchanges now (0: none): what the coins lack of the cheaper of the next
// hero and the next bow it wants, when the gems it can spare make that up. A gem-priced next
// hero keeps its gems back.
int gemsToExchange(const CampaignPolicy& p) {
    const DataHolder* d = DataHolder::ins;
    if (!d || !p.exchangeGemsForPurchases) return 0;
    // INT32_MAX stands for "no purchase with a coin price is wanted"; it is tested below before
    // any arithmetic is done with the price.
    int price = INT32_MAX, keepGems = 0;
    const int h = nextHero(), b = nextBow();
    if (p.buyNextHero && h >= 0) {
        const HeroInfo& info = d->heroData.heroInfos[size_t(h)];
        if (info.typeGem == GemType::Gem)
            keepGems = info.value;
        else
            price = std::min(price, info.value);
    }
    if (p.buyNextBow && b >= 0) price = std::min(price, d->weaponesData.archeryInfos[size_t(b)].value);
    const int64_t coins = d->gameData.coin;
    // Nothing is exchanged when no coin purchase is wanted, or when the coins already cover the
    // cheaper one.
    if (price == INT32_MAX || coins >= price) return 0;
    // Rounds up, so the exchange never falls a few coins short. If a gem gave 100 coins, a price
    // of 1000 with 750 in hand would need (250 + 99) / 100 = 3 gems. The sum is done in 64 bits so
    // that adding the rounding term cannot overflow.
    const int64_t need = (int64_t(price) - coins + GameConfig::COINS_PER_GEM - 1) / GameConfig::COINS_PER_GEM;
    // All or nothing: a partial exchange would not reach the price. With 10 gems and 8 kept back
    // for a gem-priced hero, a need of 2 passes and a need of 3 gives 0. Keeping back more gems
    // than there are makes the right side negative, which also gives 0.
    return need <= int64_t(d->gameData.gem) - keepGems ? int(need) : 0;
}

}  // namespace

// Every change of step goes through here, because the later steps measure against what is recorded
// now: the time, and the number of gift panels closed so far. A step that sees giftPanelsClosed_
// above giftPanelsAtStep_ knows a panel was closed since it began. stepCount_ is left alone, as it
// bounds the whole errand and not one step.
void Autoplay::nextStep(int step) {
    step_ = step;
    stepAt_ = now_;
    giftPanelsAtStep_ = giftPanelsClosed_;
    advertSeen_ = false;
}

// The session is split by the policy's survival share, adventure first. With 15 minutes and a
// share of 20, adventure is done at 720 seconds and survival at 900. The time depends on the mode
// chosen at the moment, so the same clock can be past the end of one mode and not of the other.
double Autoplay::timeUpAt() const {
    const double total = options_.sessionMinutes * 60.0;
    if (DataHolder::ins && DataHolder::ins->battleChoice.mode == GameMode::survial) return total;
    const int share = options_.policy ? std::clamp(options_.policy->survivalPercent, 0, 100) : 0;
    return total * double(100 - share) / 100.0;
}

bool Autoplay::timeUp() const { return now_ >= timeUpAt(); }

// Advances the current errand by at most one small step per call. An errand function returns false
// while it has more to do and true when it is over, so it keeps its place in step_ and the other
// members and not on the stack.
void Autoplay::homeVisit(engine::Input& input) {
    // What stands over the errands first: the coins' panel of a claim.
    if (shown(giftOk_)) {
        // This count is how the wheel, the achievements and the exchange learn that their reward
        // panel came and was closed. They are not run while the panel is up, because of the return
        // below.
        if (tap(input, giftOk_, "Home", "the gift panel's OK")) ++giftPanelsClosed_;
        return;
    }
    // Past the last errand there is nothing to press, and the index must not be used.
    if (errand_ >= errands_.size()) return;
    bool done = false;
    switch (errands_[errand_]) {
        case Errand::Gift:
            done = errandGift(input);
            break;
        case Errand::Wheel:
            done = errandWheel(input);
            break;
        case Errand::Achievements:
            done = errandAchievements(input);
            break;
        case Errand::Exchange:
            done = errandExchange(input);
            break;
        case Errand::BuyHero:
            done = errandBuyHero(input);
            break;
        case Errand::BuyBow:
            done = errandBuyBow(input);
            break;
        case Errand::Upgrade:
            done = errandUpgrade(input);
            break;
        case Errand::Play: {
            const char* mode = survivalNext_ ? "btnSurvival" : "btnAdventure";
            done = tap(input, at("HomeCanvas", mode), "Home", mode);
            // The count of attempts in a row starts anew with each departure from Home.
            if (done) attemptsSinceHome_ = 0;
            break;
        }
        case Errand::Quit:
            // Needs the run handed over by attach().
            run_->quit();
            done = true;
            break;
    }
    if (done) {
        ++errand_;
        // The press count is a bound for one errand, so the next one starts from zero.
        stepCount_ = 0;
        nextStep(0);
    }
}

// Step 0 opens the popup, step 1 tries the day cells one per call and then closes it, and the last
// step waits until it is gone. The errand is over at once when the button has no red dot and the
// popup is not already open.
bool Autoplay::errandGift(engine::Input& input) {
    GameObject* btn = at("HomeCanvas", "SlotDailyGift/btnDailyGift");
    GameObject* popup = at("PopupCanvas", "DailyGift");
    switch (step_) {
        case 0:
            if (shown(popup)) {
                nextStep(1);
                return false;
            }
            // The red dot says there is something to take.
            if (!shown(child(btn, "RedDot"))) return true;
            if (tap(input, btn, "Home", "btnDailyGift")) {
                // The marks belong to one opening of the popup; old ones would make the bot pass
                // over cells it has not tried this time.
                giftTried_.fill(false);
                nextStep(1);
            }
            return false;
        case 1: {
            if (!shown(popup)) {
                waitFor("daily gift", "DailyGift");
                return false;
            }
            // A cell is marked as tried below whether or not its press went through, so cells are
            // not looked at during the pause between presses, when the single try would be wasted.
            if (now_ < nextUiAt_) return false;
            for (int i = 0; i < 7; ++i) {
                GameObject* cell = child(popup, "Panel/Day" + std::to_string(i));
                GameObject* status = child(cell, "Status");
                auto* text = status ? status->getComponent<engine::Text>() : nullptr;
                if (!text || giftTried_[size_t(i)]) continue;
                // The cell's word in the player's language, as the player reads it.
                const bool want = text->text() == UiKit::text(cell, GameTexts::DailyGet) ||
                                  (text->text() == UiKit::text(cell, GameTexts::DailyMiss) &&
                                   options_.policy->videoMissedGiftDays);
                if (!want) continue;
                // Marked before the press so that a cell whose word stays the same, such as a
                // missed day whose video did not play, is not chosen again on the next call and
                // the loop can move on to the others.
                giftTried_[size_t(i)] = true;
                tap(input, cell, "daily gift", "a day's cell");
                return false;
            }
            // Reached when no cell is both wanted and untried, so closing comes after all the
            // takings.
            if (tap(input, child(popup, "Panel/BtnClose"), "daily gift", "BtnClose")) nextStep(2);
            return false;
        }
        default:
            return !shown(popup);
    }
}

// Goes round steps 0 to 2 once per spin: choose a stake, spin, wait for the prize. The way out is
// through step 0, when no stake is left to play and the popup has closed.
bool Autoplay::errandWheel(engine::Input& input) {
    GameObject* btn = at("HomeCanvas", "SlotSpin/btnSpin");
    GameObject* popup = at("PopupCanvas", "Spin");
    const CampaignPolicy& p = *options_.policy;
    switch (step_) {
        case 0: {
            // The free spin (a video) once a session, then the policy's paid spins: the largest
            // stake within its share of the coins.
            int stake = -1;
            if (!freeSpinTaken_) {
                // Stake 0 is the free spin and -1 means no spin is left, so the two must be kept
                // apart in the tests below.
                stake = 0;
            } else if (paidSpins_ < p.paidSpinsPerVisit && DataHolder::ins) {
                const int coins = DataHolder::ins->gameData.coin;
                // The share is a divisor: with 1000 coins and a share of 4 the limit is 250, so
                // from stakes of 100, 200 and 500 the 200 is taken. The floor of 1 prevents a
                // division by zero, and stakes of 0 are skipped because that is the free spin.
                for (int s : DataHolder::ins->luckyData.betButtons)
                    if (s > 0 && s <= coins / std::max(1, p.paidSpinShareOfCoins)) stake = std::max(stake, s);
            }
            if (stake < 0) {
                // The close button is pressed on one call and its effect seen on a later one, so
                // the errand ends when the popup is seen hidden.
                if (!shown(popup)) return true;
                tap(input, child(popup, "Panel/BtnClose"), "lucky wheel", "BtnClose");
                return false;
            }
            if (!shown(popup)) {
                tap(input, btn, "Home", "btnSpin");
                return false;
            }
            const std::string bet = "Bet" + std::to_string(stake);
            if (tap(input, child(popup, "Panel/" + bet), "lucky wheel", "a stake's button")) {
                // The spin is counted when its stake is chosen, before BtnSpin is pressed, so step
                // 0 will not choose the same spin again.
                if (stake == 0)
                    freeSpinTaken_ = true;
                else
                    ++paidSpins_;
                nextStep(1);
            }
            return false;
        }
        case 1:
            if (tap(input, child(popup, "Panel/BtnSpin"), "lucky wheel", "BtnSpin")) nextStep(2);
            return false;
        default:
            // The prize's panel ends the spin; a video that never came ends the wait for it.
            if (giftPanelsClosed_ > giftPanelsAtStep_) {
                nextStep(0);
            } else if (!advertSeen_ && now_ - stepAt_ > 2.0 && freeSpinTaken_ && paidSpins_ == 0) {
                // This way out is for the free spin alone: no paid spin yet, and no advert seen
                // within 2 seconds. freeSpinTaken_ stays set, so step 0 goes on to the paid spins
                // or closes the wheel. A paid spin keeps waiting for its panel instead.
                nextStep(0);
            } else {
                waitFor("lucky wheel", "the prize's panel");
            }
            return false;
    }
}

// Step 1 claims one row and step 2 waits for the outcome, back and forth until no row can be
// claimed. Then the popup is closed and step 0 looks at the button's red dot again, which decides
// between another opening and the end.
bool Autoplay::errandAchievements(engine::Input& input) {
    GameObject* btn = at("HomeCanvas", "SlotAchievements/btnAchievements");
    GameObject* popup = at("PopupCanvas", "Achievements");
    switch (step_) {
        case 0:
            if (shown(popup)) {
                nextStep(1);
                return false;
            }
            // Rows that stay unclaimable while the dot is lit end the errand (a stale row).
            if (!shown(child(btn, "RedDot")) || stepCount_ >= 30 || achievementsDry_) return true;
            if (tap(input, btn, "Home", "btnAchievements")) {
                // Here the count is of openings, which step 0 limits to 30.
                ++stepCount_;
                claimsThisOpen_ = 0;
                nextStep(1);
            }
            return false;
        case 1: {
            if (!shown(popup)) {
                waitFor("achievements", "Achievements");
                return false;
            }
            if (now_ < nextUiAt_) return false;
            GameObject* rows = child(popup, "Panel/List/Rows");
            for (const auto* t : rows ? rows->transform()->children() : std::vector<engine::Transform*>{}) {
                GameObject* claim = child(t->gameObject(), "BtnClaim");
                if (!shown(child(claim, "RedDot"))) continue;
                // A row scrolled out of the list cannot be pressed: the next one may.
                if (clickWidget(input, claim)) {
                    // The press was made by clickWidget() and not by tap(), so that an unreachable
                    // row is passed over without starting a wait; any wait still noted has to be
                    // cleared by hand.
                    waiting_.clear();
                    ++claimsThisOpen_;
                    nextStep(2);
                    return false;
                }
            }
            // An opening that yielded no claim would yield none the next time either, so this flag
            // stops step 0 from reopening the popup while the dot stays lit.
            if (claimsThisOpen_ == 0) achievementsDry_ = true;
            if (tap(input, child(popup, "Panel/BtnClose"), "achievements", "BtnClose")) nextStep(3);
            return false;
        }
        case 2:
            // The reward's panel, or a refusal (no panel): then the rows again.
            if (giftPanelsClosed_ > giftPanelsAtStep_ || now_ - stepAt_ > 2.0) nextStep(1);
            return false;
        default:
            if (!shown(popup)) nextStep(0);
            return false;
    }
}

bool Autoplay::errandExchange(engine::Input& input) {
    GameObject* panel = at("ShopCanvas", "ShopGem");
    GameObject* page = child(panel, "Panel/Content1");
    GameObject* slider = child(page, "SliderConvert");
    switch (step_) {
        case 0:
            // The amount is settled in step 0 and kept in a member, so that the slider's target
            // stays the same through the later steps.
            exchangeGems_ = gemsToExchange(*options_.policy);
            if (exchangeGems_ <= 0) return true;
            if (shown(panel)) {
                nextStep(1);
                return false;
            }
            tap(input, at("HomeCanvas", "btnShop"), "Home", "btnShop");
            return false;
        case 1:
            // The shop opens on its gems page; the exchange is the second tab.
            if (shown(slider)) {
                nextStep(2);
                return false;
            }
            // Pressed until the slider is visible, which is the sign that the exchange's page is
            // the one in front.
            tap(input, child(panel, "Panel/Tab1"), "shop", "the exchange's tab");
            return false;
        case 2:
            if (!shown(slider)) {
                waitFor("shop", "SliderConvert");
                return false;
            }
            if (slideTo(input, slider, float(exchangeGems_))) nextStep(3);
            return false;
        case 3: {
            // The slider shows what the press chose: the gems wanted, or the press is made again.
            if (now_ < nextUiAt_) return false;
            auto* s = slider ? slider->getComponent<engine::Slider>() : nullptr;
            // The slider's value is cut to a whole number before the comparison, so 7.9 would
            // count as 7 gems.
            if (!s || int(s->value()) != exchangeGems_) {
                // Misses one to five go back to press the slider again and the sixth gives up, so
                // the slider is pressed six times at most.
                if (++stepCount_ > 5) {
                    giveUp("the autoplayer gave up on the shop screen: SliderConvert did not come to " +
                           std::to_string(exchangeGems_) + " gems");
                    return false;
                }
                nextStep(2);
                return false;
            }
            // Reached when the slider agrees with the wanted amount. The panel count is noted
            // right after the press, so step 4 can tell that the coins' panel was closed.
            if (tap(input, child(page, "BtnConvert"), "shop", "BtnConvert")) nextStep(4);
            return false;
        }
        case 4:
            // The coins' panel closed (or none came): back to Home.
            if (giftPanelsClosed_ == giftPanelsAtStep_ && now_ - stepAt_ < 2.0) return false;
            if (tap(input, child(panel, "Panel/BtnBack"), "shop", "BtnBack")) nextStep(5);
            return false;
        default:
            return !shown(panel);
    }
}

// The walk of one purchase in a shop: open it from Home, pick the cell, buy, and come back
// (the purchase's question, use it now?, is answered yes on the way).
struct Autoplay::ShopWalk {
    const char* canvas;
    const char* panel;
    const char* homeButton;
    // The name of the screen, used in the waiting and giving-up messages and not for any lookup.
    const char* where;
    // Path of the parent whose children are the shop's cells; their order must be that of the data
    // list, since the item's index picks the child.
    const char* cells;
    const char* cellWhat;
    const char* buy;
    const char* back;
};

// `wanted` and `next` are worked out anew by the caller on each call, and they change as soon as
// the purchase goes through. That is why `wanted` is read in step 0 and `next` in step 1, and the
// steps after the purchase use neither. One run of the errand buys one item.
bool Autoplay::errandBuy(engine::Input& input, const ShopWalk& w, bool wanted, int next) {
    GameObject* panel = at(w.canvas, w.panel);
    switch (step_) {
        case 0:
            if (!wanted) return true;
            if (shown(panel)) {
                nextStep(1);
                return false;
            }
            tap(input, at("HomeCanvas", w.homeButton), "Home", w.homeButton);
            return false;
        case 1:
            if (tap(input, nthChild(child(panel, w.cells), next), w.where, w.cellWhat)) nextStep(2);
            return false;
        case 2:
            if (tap(input, child(panel, w.buy), w.where, "BtnBuy")) nextStep(3);
            return false;
        case 3:
            // The half second gives the question time to appear after the purchase. Without it the
            // bot could press back before the dialog is up; while the dialog is shown, back is
            // held off.
            if (now_ - stepAt_ > 0.5 && !shown(dialog_) &&
                tap(input, child(panel, w.back), w.where, "BtnBack"))
                nextStep(4);
            return false;
        default:
            return !shown(panel);
    }
}

bool Autoplay::errandBuyHero(engine::Input& input) {
    static const ShopWalk kHeroShop{"HeroCanvas",
                                    "HeroGroup",
                                    "btnHero",
                                    "hero shop",
                                    "Panel/HeroCellParrent",
                                    "the hero's cell",
                                    "Panel/Buttons/BtnBuy",
                                    "Panel/BtnBack"};
    const int next = nextHero();
    // When all heroes are owned, next is -1, heroAffordable() refuses it, and the errand ends in
    // step 0 before the index is used.
    return errandBuy(input, kHeroShop, options_.policy->buyNextHero && heroAffordable(next), next);
}

bool Autoplay::errandBuyBow(engine::Input& input) {
    static const ShopWalk kBowShop{"ShopCanvas",
                                   "ShopBow",
                                   "btnWeapon",
                                   "weapon shop",
                                   "Panel/Page0/CellParrent",
                                   "the bow's cell",
                                   "Panel/Info/Buttons/BtnBuy",
                                   "Panel/BtnBack"};
    const int next = nextBow();
    return errandBuy(input, kBowShop, options_.policy->buyNextBow && bowAffordable(next), next);
}

// Unlike a purchase, this errand stays in step 2 and pays for one level after another. The price,
// the coins kept back and the wish to go on are worked out again on every call, so they follow the
// purse as it empties.
bool Autoplay::errandUpgrade(engine::Input& input) {
    GameObject* panel = at("HeroCanvas", "HeroGroup");
    GameObject* upgrade = at("HeroUpgradeCanvas", "UpgradePanel");
    const CampaignPolicy& p = *options_.policy;
    // The coins kept back for the next purchase the policy saves for.
    int keep = 0;
    if (p.upgradesSaveForPurchases && DataHolder::ins) {
        keep = INT32_MAX;
        const int h = nextHero(), b = nextBow();
        if (p.buyNextHero && h >= 0) {
            const HeroInfo& info = DataHolder::ins->heroData.heroInfos[size_t(h)];
            // A hero priced in gems holds no coins back, because upgrades are paid in coins.
            if (info.typeGem == GemType::Coin) keep = std::min(keep, info.value);
        }
        if (p.buyNextBow && b >= 0)
            keep = std::min(keep, DataHolder::ins->weaponesData.archeryInfos[size_t(b)].value);
        if (keep == INT32_MAX) keep = 0;
    }
    const int price = damageUpgradePrice();
    const GameData* gd = profile();
    // With 1000 coins, a price of 150 and 800 kept back, 850 remain and the upgrade is bought; if
    // the next level cost 160, 690 would remain and buying stops. The limit of 400 payments bounds
    // the loop in step 2.
    const bool want = p.upgradeHeroDamage && price >= 0 && gd && gd->coin - price >= keep && stepCount_ < 400;
    switch (step_) {
        case 0:
            if (!want) return true;
            if (shown(panel)) {
                nextStep(1);
                return false;
            }
            tap(input, at("HomeCanvas", "btnHero"), "Home", "btnHero");
            return false;
        case 1:
            if (tap(input, child(panel, "Panel/Buttons/BtnUpgrade"), "hero shop", "BtnUpgrade")) nextStep(2);
            return false;
        case 2: {
            if (!shown(upgrade)) {
                waitFor("hero upgrade", "UpgradePanel");
                return false;
            }
            GameObject* pay = child(upgrade, "Panel/Damage/BtnPay");
            // A greyed-out button closes the panel just as a lack of coins does, so the bot does
            // not wait on a payment the game will not take.
            if (want && pressable(pay)) {
                if (tap(input, pay, "hero upgrade", "the damage's BtnPay")) ++stepCount_;
            } else if (tap(input, child(upgrade, "Panel/BtnClose"), "hero upgrade", "BtnClose")) {
                nextStep(3);
            }
            return false;
        }
        case 3:
            if (tap(input, child(panel, "Panel/BtnBack"), "hero shop", "BtnBack")) nextStep(4);
            return false;
        default:
            return !shown(panel);
    }
}

// Returning true means this call is used up and the caller should press nothing more. On false the
// caller goes on to press `next`, which may have been turned to the Home button here. The order
// matters: popups cover the panel, and the videos have to come before the button that leaves it.
bool Autoplay::campaignResult(engine::Input& input, GameObject*& next) {
    const CampaignPolicy& p = *options_.policy;
    // The popups over the panel first: the boss reward (x4 for a video by policy), its coins'
    // panel, the rating's "no".
    if (shown(rewardClaim_)) {
        GameObject* video = at("RewardsCanvas", "RewardPopup/Panel/BtnVideo");
        if (p.videoBossReward && !rewardVideoTried_ && pressable(video)) {
            // Set when the video's button is really pressed. If the popup is still up afterwards,
            // the plain claim is taken instead of a second video.
            if (tap(input, video, "boss reward", "BtnVideo")) rewardVideoTried_ = true;
        } else {
            tap(input, rewardClaim_, "boss reward", "BtnClaim");
        }
        return true;
    }
    for (GameObject* over : {giftOk_, rateCancel_})
        if (shown(over)) {
            tap(input, over, "battle", "the popup over the result panel");
            return true;
        }
    // An open ladder is carried through to its closing before the panel's other buttons are
    // considered.
    if ((p.videoLadder && !ladderDone_) || ladderOpen_) {
        if (ladder(input)) return true;
    }
    GameObject* twice = at("Canvas", "GameResult/Panel/btnDoubleCoin");
    // If the button cannot be pressed the doubling is skipped without a wait, since it is a bonus
    // and not something the bot needs to go on.
    if (p.videoDoubleCoins && !resultVideoTried_ && pressable(twice)) {
        if (tap(input, twice, "result", "btnDoubleCoin")) resultVideoTried_ = true;
        return true;
    }
    // Once the current mode's time is over the bot leaves for Home; before that the caller's own
    // choice of button stands.
    if (timeUp()) next = btnHomeResult_;
    return false;
}

// ladderOpen_ tells the two hidden states of the popup apart: not opened yet, and closed again.
// False is returned when the closing is noticed, which lets the result panel go on in the same
// call.
bool Autoplay::ladder(engine::Input& input) {
    GameObject* popup = at("RewardsCanvas", "VideoReward");
    if (!shown(popup)) {
        if (ladderOpen_) {
            // Closed: the day's ladder is done for this session.
            ladderOpen_ = false;
            ladderDone_ = true;
            return false;
        }
        if (tap(input, at("RewardsHud", "btnVideoReward"), "battle", "btnVideoReward")) {
            ladderOpen_ = true;
            ladderTaps_ = 0;
        }
        return true;
    }
    // Also covers a popup that was already up without the bot's own press, so that its closing is
    // noticed as well.
    ladderOpen_ = true;
    GameObject* claim = child(popup, "Panel/BtnClaim");
    // The next gift is claimable while its watch button is: one video each, with a moment
    // between for the next video to load.
    if (pressable(claim) && ladderTaps_ < 12) {
        // Before the pause is over, or when the press does not land, nothing is counted and the
        // next call tries again.
        if (now_ >= ladderTapAt_ && clickWidget(input, claim)) {
            waiting_.clear();
            ++ladderTaps_;
            ladderTapAt_ = now_ + 1.0;
        }
        return true;
    }
    // Comes when no gift can be claimed or after 12 presses. The ladder is marked as done later,
    // when the popup is seen hidden.
    tap(input, child(popup, "Panel/BtnClose"), "video ladder", "BtnClose");
    return true;
}

}  // namespace game
