/*
 * Keeps the content tables beside the player's records and brings the records up in a fixed order.
 * Awake leads to StartUp, which claims the shared instance, initialises the game data and gift
 * calendar, reads and repairs the achievement progress, pays a spin left unfinished and sets the
 * language. Stored achievement text that cannot be used in full is copied aside before a later
 * save can replace it. After that the object serves balance changes and sprite lookups, which go
 * through two maps keyed by renderer name.
 */
#include "game/data/DataHolder.h"

#include <map>

#include "engine/core.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "game/data/PartImages.h"
#include "game/events/EventStream.h"

namespace game {

engine::Current<DataHolder> DataHolder::ins;

// Takes the content by value and moves each table out of it. A store or localization passed here
// wins over the scene's services; null means the services are asked on each call.
DataHolder::DataHolder(GameContent content, engine::PreferenceStore* store,
                       engine::Localization* localization)
    : heroData(std::move(content.heroData)),
      enemyData(std::move(content.enemyData)),
      missionData(std::move(content.missionData)),
      gameData(std::move(content.gameData)),
      achievementData(std::move(content.achievementData)),
      dailyGiftData(std::move(content.dailyGiftData)),
      weaponesData(std::move(content.weaponesData)),
      luckyData(std::move(content.luckyData)),
      store_(store),
      localization_(localization) {
    // The part table is fixed; building it here makes the lookups safe even before the first frame.
    BuildPartTables();
}

DataHolder::~DataHolder() = default;

// When the content fails to load, no object is created: the result is null and the reasons are in
// errors.
DataHolder* DataHolder::Install(engine::Scene& scene, const std::string& contentDir,
                                std::vector<std::string>& errors) {
    GameContent content;
    // The caller reports the errors, once.
    if (!loadContent(contentDir, content, errors)) return nullptr;
    auto* go = scene.createObject("DataHolder");
    auto* holder = go->addComponent<DataHolder>(std::move(content));
    go->dontDestroyOnLoad();
    return holder;
}

// The scene is asked only when the component sits on an object, so a holder built on its own gets
// null unless it was given a store.
engine::PreferenceStore* DataHolder::Store() const {
    if (store_) return store_;
    const engine::Services* services = gameObject() ? scene()->services() : nullptr;
    return services ? services->prefs : nullptr;
}

engine::Localization* DataHolder::Localization() const {
    if (localization_) return localization_;
    const engine::Services* services = gameObject() ? scene()->services() : nullptr;
    return services ? services->localization : nullptr;
}

void DataHolder::awake() {
    if (gameObject()) gameObject()->dontDestroyOnLoad();
    StartUp();
}

// BuildPartTables clears both maps first, so running it again after the constructor leaves the
// same entries.
void DataHolder::start() { BuildPartTables(); }

void DataHolder::onDestroy() { claim_.release(); }

// Runs its body once, however often it is called. The order matters: the store and limits are set
// before init(), and the pending spin is paid after it, because the prize goes into the loaded
// gameData.
void DataHolder::StartUp() {
    if (started_) return;
    started_ = true;
    claim_.take(ins, this);

    gameData.bindStore(Store());
    // The limits are the sizes of the loaded content tables: heroes, bows, axes, spears, missions.
    gameData.setLimits({int(heroData.heroInfos.size()), int(weaponesData.archeryInfos.size()),
                        int(weaponesData.axeInfos.size()), int(weaponesData.spearInfos.size()),
                        int(missionData.missions.size())});
    gameData.init();
    dailyGiftData.bindStore(Store());
    dailyGiftData.init();
    InitDataPrefs();
    PayPendingSpin();

    auto* loc = Localization();
    if (gameData.languageCode.empty()) gameData.languageCode = engine::Localization::kDefaultLanguage;
    if (loc)
        loc->setLanguage(gameData.languageCode);
    else
        engine::Log::error("Error : no localization table; language {} not set", gameData.languageCode);
}

// An absent record and an unreadable one both come back empty; only the second fills why, and only
// that one is logged.
void DataHolder::PayPendingSpin() {
    auto* s = Store();
    if (!s) return;
    std::string why;
    std::optional<PendingSpin> spin = PendingSpin::read(*s, &why);
    if (!spin) {
        if (!why.empty())
            engine::Log::error(
                "Error : the unfinished spin under key \"{}\" cannot be read ({}); it is kept as it is",
                PendingSpin::kKey, why);
        return;
    }
    // The game ended while the wheel turned: its prize was drawn and is owed.
    if (!spin->payOut(gameData, *s)) {
        engine::Log::error(
            "Error : the prize of the unfinished spin could not be stored; it is paid at the next start");
        return;
    }
    // Set only after payOut succeeded, so TakeResumedSpin never reports a prize that was not
    // stored.
    resumedSpin_ = spin;
    const bool coin = spin->giftType == GemType::Coin;
    engine::Log::info("The unfinished spin of the last game is paid: {} {}", spin->numGift,
                      coin ? "coins" : "gems");
    // coins and gems are the prize, coin and gem the balances after it. A prize of 50 gems gives
    // coins 0 and gems 50.
    EventStream::ins->emit("gift", {{"source", "spin"},
                                    {"resumed", true},
                                    {"coins", coin ? spin->numGift : 0},
                                    {"gems", coin ? 0 : spin->numGift},
                                    {"coin", gameData.coin},
                                    {"gem", gameData.gem}});
}

// Hands the paid spin over once. The swap leaves the member empty, whereas moving from an optional
// would leave it engaged and a second call would return a spin again.
std::optional<PendingSpin> DataHolder::TakeResumedSpin() {
    std::optional<PendingSpin> out;
    out.swap(resumedSpin_);
    return out;
}

// Begins from an empty record, so each early return leaves usable progress with no entries.
void DataHolder::InitDataPrefs() {
    dataPrefs = AchievementDataPrefs();
    dataPrefs.BindStore(Store());
    auto* s = Store();
    if (!s) {
        engine::Log::error("Error : no preference store; the achievement progress is not loaded");
        return;
    }
    const char* label = "achievement progress";
    // Copies the stored text to another key. If that fails, saves are blocked, and
    // AchievementDataPrefs::Save then refuses to write over the only copy.
    auto keep = [&] {
        std::string k = backupUnreadable(*s, keyPrefs);
        if (k.empty()) {
            dataPrefs.BlockSaves();
            engine::Log::error("Error : could not keep a copy of the stored {}; it will not be overwritten",
                               label);
        } else {
            engine::Log::info("The stored {} is kept under key \"{}\"", label, k);
        }
    };
    const auto kind = s->kindOf(keyPrefs);
    // Absent passes along with Text, so a first start is not reported as damage.
    if (kind != engine::PreferenceStore::Kind::Absent && kind != engine::PreferenceStore::Kind::Text) {
        engine::Log::error("Error : the stored {} under key \"{}\" is {}, not text; it starts empty", label,
                           keyPrefs, engine::describe(kind));
        keep();
        return;
    }
    std::string text = s->getString(keyPrefs);
    // With nothing stored yet, the empty record is written at once.
    if (text.empty()) {
        dataPrefs.Save(keyPrefs);
        return;
    }
    // Read under the same guard as the other records: an unreadable text is kept, never lost.
    nlohmann::json j;
    std::string error;
    if (!engine::parseJson(text, j, error) || !j.is_object()) {
        // The error is still empty when the text parsed but is not an object, for example a bare
        // list.
        if (error.empty()) error = "expected a JSON object, found " + engine::json_detail::typeName(j);
        engine::Log::error("Error : {} (stored {} under key \"{}\")", error, label, keyPrefs);
        keep();
        return;
    }
    std::vector<engine::JsonIssue> issues;
    engine::overwrite(j, dataPrefs, issues);
    std::vector<std::string> notes = repairAchievementProgress(dataPrefs, achievementData);
    for (auto& i : issues)
        engine::Log::error("Error : stored {} \"{}\": {}", label, keyPrefs, engine::describe(i));
    for (auto& n : notes) engine::Log::error("Error : stored {} \"{}\": {}", label, keyPrefs, n);
    // Even a record that was mostly readable is copied, since the next save would replace its text
    // with the repaired version.
    if (!issues.empty() || !notes.empty()) keep();
}

// Filters the entries into kept, then clamps their indexes. With three achievements and the
// id/index pairs 0/2, 5/1, 0/4, the second is dropped as unknown and the third as a repeat,
// leaving 0/2. The stored order of the kept entries is preserved.
std::vector<std::string> repairAchievementProgress(AchievementDataPrefs& prefs,
                                                   const AchievementData& table) {
    std::vector<std::string> notes;
    // Entries for achievements that do not exist and repeats of one (the first is the one the
    // game reads) are dropped, one note per kind of repair.
    std::vector<int> unknown;
    size_t unknownCount = 0;
    std::map<int, size_t> repeats;
    std::vector<bool> seen(table.achievements.size(), false);
    std::vector<CellAchievementDataPrefs> kept;
    for (auto& c : prefs.listAchiPrefs) {
        // The negative test comes first, because a negative id cast to size_t would become a huge
        // number.
        if (c.id < 0 || size_t(c.id) >= table.achievements.size()) {
            // At most five ids are listed while the count covers all: seven unknown entries give
            // five ids and a trailing ellipsis.
            if (unknown.size() < 5) unknown.push_back(c.id);
            ++unknownCount;
            continue;
        }
        if (seen[size_t(c.id)]) {
            ++repeats[c.id];
            continue;
        }
        seen[size_t(c.id)] = true;
        kept.push_back(c);
    }
    if (unknownCount) {
        std::string ids;
        for (int id : unknown) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        notes.push_back(std::to_string(unknownCount) + " entries name achievements that do not exist (" +
                        ids + (unknownCount > unknown.size() ? ", ..." : "") + "); dropped");
    }
    // The map counts only the entries after the first, hence n + 1: three entries for one id are
    // stored as 2 and reported as 3.
    for (auto [id, n] : repeats)
        notes.push_back("achievement " + std::to_string(id) + " is listed " + std::to_string(n + 1) +
                        " times; the first entry is kept");
    for (auto& c : kept) {
        // An index equal to the number of tiers is valid and means all are claimed; only a larger
        // one is lowered.
        int tiers = int(table.achievements[size_t(c.id)].achievementInfos.size());
        if (c.index < 0) {
            notes.push_back("achievement " + std::to_string(c.id) + " index was " + std::to_string(c.index) +
                            ", set to 0");
            c.index = 0;
        } else if (c.index > tiers) {
            notes.push_back("achievement " + std::to_string(c.id) + " index was " + std::to_string(c.index) +
                            ", set to its " + std::to_string(tiers) + " tiers");
            c.index = tiers;
        }
    }
    prefs.listAchiPrefs = std::move(kept);
    return notes;
}

// A negative amount spends. With a balance of 30, AddCoin(-50) reaches -20, is logged and ends at
// 0. Only memory changes here; storing is left to the caller.
void DataHolder::AddCoin(int coinNum) {
    int before = gameData.coin;
    gameData.coin = engine::satAdd(gameData.coin, coinNum);
    if (gameData.coin < 0) {
        engine::Log::error("Error : AddCoin({}) would take the coin balance {} below zero; set to 0", coinNum,
                           before);
        gameData.coin = 0;
    }
}

// The amount also goes into numEarnGem; the floor at zero applies to the balance, as in AddCoin.
void DataHolder::AddGem(int num) {
    int before = gameData.gem;
    gameData.gem = engine::satAdd(gameData.gem, num);
    gameData.numEarnGem = engine::satAdd(gameData.numEarnGem, num);
    if (gameData.gem < 0) {
        engine::Log::error("Error : AddGem({}) would take the gem balance {} below zero; set to 0", num,
                           before);
        gameData.gem = 0;
    }
}

// Both maps are filled in the same loop with the same keys, which FindPart relies on.
void DataHolder::BuildPartTables() {
    heroParts.clear();
    heroPartsDefault.clear();
    for (auto& p : kPartImages) {
        heroParts.emplace(std::string(p.renderer), std::string(p.image));
        heroPartsDefault.emplace(std::string(p.renderer), p.fallback);
    }
}

// Tries the character's own sprites by image name, then the first hero's sprite at the part's
// fallback position, then an empty key. The reference points into the content tables or the static
// key, so it must not be held across a change to those tables.
const SpriteKey& DataHolder::FindPart(const std::vector<SpriteKey>* own, const std::string& nameParts) const {
    static const SpriteKey kNone;
    auto image = heroParts.find(nameParts);
    if (image == heroParts.end()) {
        engine::Log::error("Error : no body-part image for a renderer named \"{}\"", nameParts);
        return kNone;
    }
    if (own)
        for (auto& key : *own)
            if (assetName(key) == image->second) return key;
    // at() cannot throw here, because the name was just found in heroParts.
    int fallback = heroPartsDefault.at(nameParts);
    if (heroData.heroInfos.empty()) return kNone;
    auto& set = heroData.heroInfos[0].sprChild;
    // A negative fallback turns into a huge size_t, fails the comparison and yields the empty key.
    return size_t(fallback) < set.size() ? set[size_t(fallback)] : kNone;
}

// A non-hero or an id out of range leaves own null, so FindPart goes straight to the first hero's
// set.
const SpriteKey& DataHolder::GetSpriteParts(bool isHero, int id, const std::string& nameParts) const {
    const std::vector<SpriteKey>* own = nullptr;
    if (isHero && id >= 0 && size_t(id) < heroData.heroInfos.size())
        own = &heroData.heroInfos[size_t(id)].sprChild;
    return FindPart(own, nameParts);
}

const SpriteKey& DataHolder::GetSpriteEnemies(EnemyName enemyName, const std::string& nameParts) const {
    const std::vector<SpriteKey>* own = nullptr;
    size_t i = size_t(int(enemyName));
    // The enum check comes before the index is used, and the size check covers content with fewer
    // enemies than the enumeration.
    if (isValidEnum(enemyName) && i < enemyData.enemies.size()) own = &enemyData.enemies[i].sprs;
    return FindPart(own, nameParts);
}

}  // namespace game
