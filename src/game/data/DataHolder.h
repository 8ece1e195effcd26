#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/scene.h"
#include "game/core/BattleChoice.h"
#include "game/data/AchievementDataPrefs.h"
#include "game/data/GameContent.h"
#include "game/data/PendingSpin.h"

namespace engine {
class PreferenceStore;
class Localization;
class Scene;
}  // namespace engine

namespace game {

// The one shared access point to the content tables and the player records. Created once at
// start-up on an object that survives scene changes; DataHolder::ins points to it.
class DataHolder : public engine::Component {
  public:
    // The tables (read-only once loaded) and the records.
    HeroData heroData;
    EnemyData enemyData;
    MissionData missionData;
    GameData gameData;
    AchievementData achievementData;
    DailyGiftData dailyGiftData;
    WeaponesData weaponesData;
    LuckyData luckyData;  // the wheel's stakes, for the lucky-wheel popup
    // The battle this run starts next (the home menu and the command line choose it); not stored.
    BattleChoice battleChoice;

    static engine::Current<DataHolder> ins;
    static constexpr const char* keyPrefs = "AchievementDataPrefs";
    AchievementDataPrefs dataPrefs;

    // A holder over loaded content. The store and the localization table default to the
    // runtime's services when null. Tests construct one directly and call StartUp().
    DataHolder(GameContent content, engine::PreferenceStore* store = nullptr,
               engine::Localization* localization = nullptr);
    ~DataHolder() override;

    // Loads and checks the content folder, then creates the holder on a new object of `scene`
    // marked to survive scene changes. Null when the content is broken: nothing is created and
    // `errors` says what is wrong (file, entry, rule). The player's records are not touched then.
    static DataHolder* Install(engine::Scene& scene, const std::string& contentDir,
                               std::vector<std::string>& errors);

    // The creation steps, in order: ins; load-or-create the profile, then the calendar; the
    // achievement progress; the language. awake() runs them.
    void StartUp();
    void InitDataPrefs();

    // The spin found unfinished at start-up and paid then, handed out once (to be said to the
    // player); none after that, or when there was none.
    std::optional<PendingSpin> TakeResumedSpin();

    void AddCoin(int coinNum);
    void AddGem(int num);
    int GetCoin() const { return gameData.coin; }

    // The image of a body-part renderer: by asset name from hero `id`'s set when isHero, else (or
    // when that set lacks it) from hero 0's fallback set. "" for a renderer name the rigs do not use.
    // The key is the table's own (no copy: an enemy taking its looks allocates nothing).
    const SpriteKey& GetSpriteParts(bool isHero, int id, const std::string& nameParts) const;
    const SpriteKey& GetSpriteEnemies(EnemyName enemyName, const std::string& nameParts) const;

    engine::PreferenceStore* Store() const;
    engine::Localization* Localization() const;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void BuildPartTables();
    void PayPendingSpin();
    const SpriteKey& FindPart(const std::vector<SpriteKey>* own, const std::string& nameParts) const;

    std::map<std::string, std::string> heroParts;  // renderer name -> image name
    std::map<std::string, int> heroPartsDefault;   // renderer name -> fallback index
    engine::PreferenceStore* store_;
    engine::Localization* localization_;
    bool started_ = false;
    engine::Current<DataHolder>::Claim claim_;  // ins names this one from its StartUp() until it goes
    std::optional<PendingSpin> resumedSpin_;
};

// Brings stored achievement progress back to what the table allows: entries naming no
// achievement and repeats of one (the first is the one the game reads) are dropped, claimed tier
// counts kept within the achievement's tiers. One note per repair.
std::vector<std::string> repairAchievementProgress(AchievementDataPrefs& prefs, const AchievementData& table);

}  // namespace game
