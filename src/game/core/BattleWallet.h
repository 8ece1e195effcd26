#pragma once
// What a reward shown over the battle needs of the battle: its coin balance (the profile's plus
// what this battle picked up), a way to add to it, and the save that keeps both. The battle's
// controller is one; a popup holding this needs nothing else of the battle.

namespace game {

class BattleWallet {
  public:
    virtual int getCoin() const = 0;
    virtual void addCoin(int amount) = 0;
    virtual void saveData() = 0;

  protected:
    ~BattleWallet() = default;
};

}  // namespace game
