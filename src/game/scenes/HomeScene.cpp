/*
 * Builds the home scene and the launch scene in code: menu, hero preview, shops, popups and
 * loading bar. Each builder makes its objects from named layout places, stores pointers to the
 * texts, pictures and buttons in a controller component, and connects clicks to that component.
 * buildParts runs the builders in order and joins their results. Shop cells come later, from
 * template functions handed to the shop components. The UIController object stays inactive until
 * its fields are set and the registered extensions have run. The listeners keep plain pointers to
 * objects of the same scene, so they rely on that scene staying alive.
 */
#include "game/scenes/HomeScene.h"

#include <string>

#include "engine/anim.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/actors/AutoDisable.h"
#include "game/data/DataHolder.h"
#include "game/home/HeroCell.h"
#include "game/home/LoadSceneControlller.h"
#include "game/home/PardingTopUI.h"
#include "game/home/ShopBow.h"
#include "game/home/ShopGem.h"
#include "game/home/ShopHero.h"
#include "game/home/SprCharacterLoad.h"
#include "game/home/UIController.h"
#include "game/home/WeaponesCell.h"
#include "game/scenes/RigLayoutTemplate.h"
#include "game/scenes/ServicesUi.h"
#include "game/services/NotificationPopup.h"
#include "game/services/Setting.h"
#include "game/ui/GemControl.h"
#include "game/ui/UiFocus.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLayout.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

constexpr const char* kHome = "home.json";
constexpr const char* kShops = "shops.json";
// The camera of the home scenes: the background fills the picture exactly.
constexpr float kCameraHalfHeight = 5.625f;
// The preview's parts draw above the hero panel's canvas (order 50) and its upgrade panel (80).
constexpr int kPreviewOrder = 100;

// These two look a place up by name in the layout file of their screen. Positions and sizes
// therefore live in the layout, and the code below only adds offsets to them; a renamed entry
// there must be renamed in the calls too.
Place home(const char* n) { return UiLayout::at(kHome, n); }
Place shop(const char* n) { return UiLayout::at(kShops, n); }

// The list is a local static, so it exists from the first call on. An extension can be registered
// from another file's static initialiser without depending on the order in which files are
// initialised.
std::vector<HomeScene::Extension>& extensions() {
    static std::vector<HomeScene::Extension> list;
    return list;
}

GameObject* spriteObject(engine::Scene& s, GameObject* parent, const std::string& name,
                         const std::string& key, engine::Vec3 pos, const char* layer, int order) {
    GameObject* o = s.createObject(name, parent);
    o->transform()->setLocalPosition(pos);
    auto* r = o->addComponent<engine::SpriteRenderer>(engine::loadSprite(s, key));
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return o;
}

// Shared by both scenes, so their pictures line up when one replaces the other. The half height of
// 5.625 shows 11.25 world units from top to bottom, which on a 16:9 screen is 20 units across.
void camera(engine::Scene& s) {
    GameObject* lens = s.createObject("Main Camera");
    lens->setTag("MainCamera");
    // The camera stands back on z while the sprites lie at z 0, so they are in front of it. The
    // projection is orthographic, so this distance does not change their size.
    lens->transform()->setPosition({0.f, 0.f, -10.f});
    auto* camera = lens->addComponent<engine::Camera>();
    camera->setOrthographicSize(kCameraHalfHeight);
    camera->setBackgroundColor(Color::rgb255(28, 36, 58));
    spriteObject(s, nullptr, "Background", "bg/home", {0.f, 0.f, 0.f}, "Background", 0);
}

// An image that only shows (never takes the pointer).
Image* picture(GameObject* parent, const std::string& name, const Place& p, std::string_view key,
               bool aspect = true) {
    // The last argument keeps the picture from taking the pointer; otherwise an icon or frame laid
    // over a button would swallow its clicks. Frames and tab borders pass aspect false, because
    // they must stretch to the exact size of what they surround.
    auto* i = UiKit::image(UiKit::element(parent, name, p), key, Palette::white, false);
    i->setPreserveAspect(aspect);
    return i;
}

ButtonDef iconButton(const char* sprite, const char* icon, Vec2 iconSize = {46.f, 46.f}) {
    ButtonDef b;
    b.sprite = sprite;
    b.icon = icon;
    b.iconSize = iconSize;
    return b;
}

// A button with a caption under an icon: the menu's bottom row.
engine::Button* menuButton(GameObject* parent, const char* name, const Place& p, const char* icon,
                           const std::string& caption) {
    // The caption is placed relative to the button's size. For a button 100 high its centre is at
    // -58 and, being 34 high, it spans -75 to -41, so it overlaps the button's lower edge at -50
    // by 9 units.
    ButtonDef b = iconButton("ui/btn_round_blue", icon, {64.f, 64.f});
    auto* btn = UiKit::button(parent, name, p, b);
    // No wider than the gap its neighbours leave, and inside the shops' board that covers it;
    // on a dark plate, so it reads over any part of the background.
    Place cap = Place::centred({p.size.x + 30.f, 34.f}, {0.f, -p.size.y * 0.5f - 8.f});
    UiKit::captionPlate(btn->gameObject(), cap, caption, 22);
    return btn;
}

// A price: a currency icon and an amount side by side, centred in its parent, in the ink of
// the face it sits on.
Text* price(GameObject* parent, const char* name, const Place& p, const char* icon,
            GameObject** iconOut = nullptr, int size = 30, std::string_view face = "") {
    auto* row = UiKit::element(parent, name, p);
    // The icon is a square as high as the row, set against its left edge, and the amount takes the
    // rest less a gap of 6. With a row of 160 by 40 the icon covers -80 to -40, and the amount is
    // 114 wide around x 23, covering -34 to 80.
    Place ic = Place::centred({p.size.y, p.size.y}, {-p.size.x * 0.5f + p.size.y * 0.5f, 0.f});
    Image* img = picture(row, "Icon", ic, icon);
    // Only the amount's text is returned, so a caller that must also show, hide or swap the icon
    // asks for it through iconOut. Null means the icon is not needed.
    if (iconOut) *iconOut = img->gameObject();
    Place amount = Place::centred({p.size.x - p.size.y - 6.f, p.size.y}, {p.size.y * 0.5f + 3.f, 0.f});
    return UiKit::label(row, "Amount", amount, "",
                        LabelDef::captionOn(face, size).aligned(Text::Alignment::MiddleLeft));
}

// The currency counter: coins and gems on a plate, with the plus that opens the gem exchange.
GemControl* buildCounter(GameObject* parent, engine::Button** plus) {
    // The result comes back in two ways: the counter component is returned and the plus button is
    // written through the pointer, which must not be null. The button gets no listener here,
    // because the gem shop it opens belongs to the caller.
    auto* box = UiKit::element(parent, "GemControl", home("Counter"));
    UiKit::image(box, "ui/plate", Palette::white, false);
    auto* gold = price(box, "Gold", home("Counter.Gold"), "ui/icon_coin");
    auto* gem = price(box, "Gem", home("Counter.Gem"), "ui/icon_gem");
    *plus = UiKit::button(box, "BtnPlus", home("Counter.Plus"),
                          iconButton("ui/btn_round_green", "ui/icon_plus", {30, 30}));
    auto* c = box->addComponent<GemControl>();
    c->txtGold = gold;
    c->txtGem = gem;
    gold->setColor(Palette::gold);
    return c;
}

// The preview of the hero panel: the rig's parts under one object, no physics, facing right.
SprCharacterLoad* buildPreview(engine::Scene& s) {
    const RigLayout& L = RigLayout::get();
    GameObject* root = s.createObject("SprCharacter");
    auto* load = root->addComponent<SprCharacterLoad>();
    // Maps part ids to the objects made so far. A part finds its parent here only if the parent
    // comes earlier in the layout's list; a parent not yet seen, or unknown, makes the part a
    // child of the root, with its local position counted from there.
    std::map<std::string, GameObject*> objs{{"root", root}};
    const GameData* gd = DataHolder::ins ? &DataHolder::ins->gameData : nullptr;
    // The equipped id counts within its own weapon kind, so it is used for the bow picture only
    // when a bow is equipped. With an axe, a spear or no data, bow 0 stands in; for an axe or a
    // spear it is switched off further down.
    const int bowId = gd && gd->weaponsEquiped == Weapons::Archery ? gd->idWeaponeEquiped : 0;
    for (const auto& p : L.parts) {
        GameObject* parent = objs.count(p.parent) ? objs[p.parent] : root;
        GameObject* o = s.createObject(p.name, parent);
        o->transform()->setLocalPosition({p.localPosition.x, p.localPosition.y, 0.f});
        o->transform()->setLocalRotation(p.localRotation);
        // Recorded before the image test, so that a part without a picture, a mere joint, can
        // still be the parent of later parts and be found by id after the loop.
        objs[p.id] = o;
        if (p.image.empty()) continue;
        std::string key = p.image;
        // A bare name is a body part and gets the hero0 folder. A key that already has a folder
        // may carry the mark <id>, whose four characters give way to the bow's number: with bow 3,
        // "bow_<id>" becomes "bow_3". Only the first mark in a key is replaced.
        if (key.find('/') == std::string::npos) {
            key = "hero0/" + key;
        } else if (auto at = key.find("<id>"); at != std::string::npos) {
            key.replace(at, 4, std::to_string(bowId));
        }
        auto* r = o->addComponent<engine::SpriteRenderer>(engine::loadSprite(s, key));
        r->setSortingLayerName("UI");
        r->setSortingOrder(kPreviewOrder + p.sortingOrder);
        if (p.color) r->setColor(*p.color);
        // Sorts the renderers into the fields SprCharacterLoad works with. The bow is recognised
        // by its part id, the arrow by its picture key, and everything under hero0 is appended in
        // the layout's order, so reordering the parts also reorders sprRens.
        if (p.id == "bow") {
            load->sprWeapon = r;
        } else if (key.rfind("weapons/arrow", 0) == 0) {
            load->sprArrow = r;
        } else if (key.find('/') != std::string::npos && key.rfind("hero0/", 0) == 0) {
            load->sprRens.push_back(r);
        }
    }
    // The bowstring is a line of three points in the local space of the arrow's parent, so it
    // moves and turns with the hand. All three share x -0.35, which makes it straight at rest; the
    // middle point is the one a drawn string would pull back. Without that part in the layout
    // there is no string.
    if (auto it = objs.find("arrowParrent"); it != objs.end()) {
        GameObject* str = s.createObject("string", it->second);
        auto* line = str->addComponent<engine::LineRenderer>();
        line->setUseWorldSpace(false);
        line->setPositionCount(3);
        const engine::Vec3 pts[3] = {{-0.35f, 1.35f, 0.f}, {-0.35f, 0.f, 0.f}, {-0.35f, -1.35f, 0.f}};
        for (int i = 0; i < 3; ++i) line->setPosition(i, pts[i]);
        line->setWidth(L.bowstringWidth);
        line->setColor(L.bowstringColor);
        line->setSortingLayerName("UI");
        line->setSortingOrder(kPreviewOrder + L.bowstringOrder);
        load->lineArchery = line;
    }
    // An axe or a spear is not drawn on the rest pose: only a bow hangs in the hand.
    if (gd && gd->weaponsEquiped != Weapons::Archery) {
        if (load->sprWeapon) load->sprWeapon->gameObject()->setActive(false);
        if (load->lineArchery) load->lineArchery->gameObject()->setActive(false);
    }
    // The arrow belongs to the drawn bow, and the preview stands at rest, so it is hidden
    // whichever weapon is equipped.
    if (load->sprArrow) load->sprArrow->gameObject()->setActive(false);
    // The rest pose, as the battle shows it: the drawing arm hangs at the side; its stand-in
    // (held out level with the string) only shows while the bow is drawn.
    if (auto it = objs.find(L.rightHandFake); it != objs.end()) it->second->setActive(false);
    load->NormalView();
    // Runs last, once sprRens holds all the body parts. Without profile data the hero0 pictures
    // loaded in the loop remain.
    if (gd) load->LoadSpr(gd->idHeroEquiped);
    return load;
}

// The glow behind a mode button; "btnPlayLight" pulses it.
engine::Animator* modeGlow(GameObject* button) {
    auto* glow = UiKit::element(button, "Glow", Place::centred({480.f, 190.f}));
    auto* img = UiKit::image(glow, "ui/mode_glow", Palette::white, false);
    // The picture starts fully transparent, so the glow is unseen until its clip plays. No default
    // state is set here; UIController receives the animator through its list and is the one that
    // can start it.
    img->setColor({1.f, 1.f, 1.f, 0.f});
    // The glow sits behind the button's own picture.
    glow->transform()->setSiblingIndex(0);
    auto* anim = button->addComponent<engine::Animator>();
    engine::AnimationClip clip(UIController::kHighlight, 1.2f, true);
    // The animator sits on the button and reaches the glow by its child name, so the name in the
    // tracks must match the element's. First and last keys are equal, 0.35 for alpha and 0.97 for
    // scale, so the repeated pulse has no jump at 1.2 seconds.
    clip.track<Image>("Glow", UiKit::imageAlpha()).key(0.f, 0.35f).key(0.6f, 1.f).key(1.2f, 0.35f);
    clip.track("Glow", engine::Prop::Scale).key(0.f, 0.97f).key(0.6f, 1.04f).key(1.2f, 0.97f);
    anim->addClip(std::move(clip));
    return anim;
}

// A shop's frame: a dim cover, the dark board, its title and the back button at the top right.
PopupFrame shopFrame(GameObject* parent, const char* name, const std::string& title) {
    PanelDef def;
    def.sprite = "ui/dark_panel";
    def.title = title;
    def.titleLabel = LabelDef::title(44);
    PopupFrame f = UiKit::popupFrame(parent, name, shop("Board"), def, shop("Board.Title"));
    // The panel definition asks for no close button of its own; this one is made by hand and put
    // in the frame's close field. Each shop attaches its own closing action to it, so until that
    // is done the button does nothing.
    f.close = UiKit::button(f.panel, "BtnBack", shop("Board.Back"),
                            iconButton("ui/btn_round_red", "ui/icon_close"));
    return f;
}

// The success effect: a burst that flares and hides itself.
GameObject* successBurst(GameObject* parent, const Place& p) {
    auto* o = UiKit::element(parent, "EffSuccess", p);
    UiKit::image(o, "ui/success_burst", Palette::white, false);
    auto* anim = o->addComponent<engine::Animator>();
    engine::AnimationClip clip("success", 1.2f, false);
    // An empty path means the animator's own object. The burst grows from 0.3 past full size to
    // 1.1 and settles at 1 while turning 40 degrees. It fades in within 0.15 s, holds until 0.8 s
    // and is gone at 1.2 s.
    clip.track("", engine::Prop::Scale).key(0.f, 0.3f).key(0.25f, 1.1f).key(1.2f, 1.f);
    clip.track("", engine::Prop::Rotation).key(0.f, 0.f).key(1.2f, 40.f);
    clip.track<Image>("", UiKit::imageAlpha()).key(0.f, 0.f).key(0.15f, 1.f).key(0.8f, 1.f).key(1.2f, 0.f);
    // The event sits on the clip's last moment, after the fade has reached zero, so hiding is not
    // seen. Because the object switches itself off, showing the effect again takes only
    // setActive(true); a longer clip needs this time moved as well.
    clip.event(1.2f, [o] { o->setActive(false); });
    anim->addClip(std::move(clip));
    anim->setDefaultState("success");
    o->setActive(false);
    return o;
}

// The equipped mark of a shop cell: a green tick in the corner opposite the lock.
GameObject* equippedBadge(GameObject* cell) {
    auto* badge = UiKit::element(cell, "imgEquipped", shop("Cell.Equipped"));
    UiKit::image(badge, "ui/btn_round_green", Palette::white, false);
    picture(badge, "Tick", Place::centred({30.f, 30.f}), "ui/icon_tick");
    // Starts hidden. The cell keeps the pointer and decides when its item counts as equipped.
    badge->setActive(false);
    return badge;
}

// Where the Buy or Equip button would be, while the selection is the one equipped: "Equipped"
// with a tick, first in the row of buttons.
GameObject* equippedTag(GameObject* row) {
    auto* tag = UiKit::element(row, "EquippedTag", shop("Hero.Button"));
    UiKit::image(tag, "ui/plate", Palette::white, false);
    picture(tag, "Tick", Place::centred({34.f, 34.f}, {-64.f, 0.f}), "ui/icon_tick");
    UiKit::label(tag, "Label", Place::centred({120.f, 60.f}, {18.f, 0.f}), UiKit::term(tag, "EQUIPPED"),
                 LabelDef::title(26));
    // Moved to the front because the row's buttons were added before it; as the first child it
    // takes the place where the Buy or Equip button would stand once those are hidden.
    tag->transform()->setSiblingIndex(0);
    tag->setActive(false);
    return tag;
}

// Marks a popup's root as a layer of its own for the keys and gives it the action that closes it.
// Callers pass the same action as the close button's, so both ways out behave alike. Call it
// before setting firstFocus, which is written to the component added here.
void addModal(GameObject* root, std::function<void()> close) {
    root->addComponent<UiModal>()->close = std::move(close);
}

// --- the hero panel

struct HeroPanel {
    GameObject* root = nullptr;
    ShopHero* shop = nullptr;
};

HeroPanel buildHeroPanel(engine::Scene& s, UIController* ui, SprCharacterLoad* preview, GameObject* fade) {
    auto* canvas = UiKit::canvas(s, "HeroCanvas", "UI", 50);
    PopupFrame f = shopFrame(canvas, "HeroGroup", UiKit::term(canvas, "Hero"));
    GameObject* root = f.root;
    // Switched off before ShopHero is added, so the component gets its fields while the panel is
    // still closed. The root is returned so that UIController can open it.
    root->setActive(false);
    auto* shopHero = root->addComponent<ShopHero>();
    shopHero->UI = ui;
    shopHero->sprCharacter = preview;

    // The stage where the preview stands, with its stats and buttons.
    auto* stage = UiKit::element(f.panel, "Stage", shop("Hero.Stage"));
    UiKit::image(stage, "ui/stage", Palette::white, false);
    picture(f.panel, "Platform", shop("Hero.Platform"), "platforms/hero");
    // Makes one plate with an icon and a number and returns the number's text. The inner place is
    // counted from the plate, so one StatValue entry serves both plates here and the weapon shop's
    // damage plate.
    auto stat = [&](const char* name, const char* place, const char* icon) {
        auto* plate = UiKit::element(f.panel, name, shop(place));
        UiKit::image(plate, "ui/plate", Palette::white, false);
        Text* t = price(plate, "Value", shop("Hero.StatValue"), icon, nullptr, 28);
        return t;
    };
    shopHero->txtDamePoint = stat("Damage", "Hero.Damage", "ui/icon_weapon");
    shopHero->txtHpPoint = stat("Hp", "Hero.Hp", "ui/icon_heal");

    auto* row = UiKit::element(f.panel, "Buttons", shop("Hero.Buttons"));
    // The spacing is a button's width plus 20, not a bare gap: for buttons 180 wide the value is
    // 200.
    row->addComponent<RowLayout>()->spacing = shop("Hero.Button").size.x + 20.f;
    auto* buy = UiKit::button(row, "BtnBuy", shop("Hero.Button"), ButtonDef::captioned("ui/btn_yellow", ""));
    GameObject* gemIcon = nullptr;
    GameObject* coinIcon = nullptr;
    shopHero->txtCoinBuy = price(buy->gameObject(), "PriceGem", shop("Hero.Price"), "ui/icon_gem", &gemIcon,
                                 30, "ui/btn_yellow");
    // One amount, two icons: the coin icon sits where the gem icon is.
    coinIcon = picture(gemIcon->transform()->parent()->gameObject(), "IconCoin",
                       Place::centred({46, 46}, {-64, 0}), "ui/icon_coin")
                   ->gameObject();
    {
        auto* r = gemIcon->getComponent<engine::RectTransform>();
        coinIcon->getComponent<engine::RectTransform>()->setAnchoredPosition(r->anchoredPosition());
        coinIcon->getComponent<engine::RectTransform>()->setSizeDelta(r->sizeDelta());
    }
    auto* equip = UiKit::button(row, "BtnEquip", shop("Hero.Button"),
                                ButtonDef::captioned("ui/btn_green", UiKit::term(row, "EQIUP")));
    auto* upgrade = UiKit::button(row, "BtnUpgrade", shop("Hero.Button"),
                                  ButtonDef::captioned("ui/btn_blue", UiKit::term(row, "_UPGRADE")));
    shopHero->btnBuy = buy->gameObject();
    shopHero->btnEqiup = equip->gameObject();
    shopHero->btnUpgrade = upgrade->gameObject();
    shopHero->tagEquipped = equippedTag(row);
    shopHero->imgGem = gemIcon;
    shopHero->imgCoin = coinIcon;

    // The list: a grid of cells.
    auto* grid = UiKit::element(f.panel, "HeroCellParrent", shop("Hero.Grid"));
    const Place cellPlace = shop("Cell");
    constexpr int columns = 3;
    const float dx = cellPlace.size.x + 16.f, dy = cellPlace.size.y + 16.f;
    int made = 0;
    // ShopHero calls this once for each cell it needs. The running number is kept inside the
    // function object, so a copy of it counts on from its own number and could place cells over
    // existing ones. Cells can't be skipped: each call takes the next slot.
    shopHero->heroCellTemplate = [&s, grid, cellPlace, dx, dy, made]() mutable {
        Place p = cellPlace;
        // Fills rows of three, left to right, around the grid's centre. Cell 0 lands at (-dx, 0.5
        // dy) and cell 4 at (0, -0.5 dy). Six cells fill two centred rows; a seventh would start a
        // third row at -1.5 dy, below them.
        p.pos = {(float(made % columns) - 1.f) * dx, (0.5f - float(made / columns)) * dy};
        ++made;
        ButtonDef def;
        def.sprite = "ui/shop_cell";
        auto* btn = UiKit::button(grid, "HeroCell", p, def);
        GameObject* o = btn->gameObject();
        auto* cell = o->addComponent<HeroCell>();
        cell->imgHero = picture(o, "imgHero", shop("Cell.Picture"), "hero0/dau");
        cell->txtNameHero = UiKit::label(o, "txtNameHero", shop("Cell.Name"), "", LabelDef::title(22));
        cell->imgLock = picture(o, "imgLock", shop("Cell.Lock"), "ui/lock_badge")->gameObject();
        // Passed aspect false so the frame stretches over the whole cell. It is added after the
        // picture, name and lock, and the equipped badge comes after it.
        cell->highLight = picture(o, "highLight", Place::fill(), "ui/cell_frame", false)->gameObject();
        cell->imgEquipped = equippedBadge(o);
        btn->onClick.addListener([cell] { cell->onClickBtn(); });
        (void)s;
        return cell;
    };

    shopHero->effSuccess = successBurst(f.panel, shop("Hero.Success"));

    // The upgrade panel, over the hero panel and under the preview (which stands in it).
    auto* upCanvas = UiKit::canvas(s, "HeroUpgradeCanvas", "UI", 80);
    PanelDef up;
    up.title = UiKit::term(s, "_UPGRADE");
    up.closeButton = true;
    PopupFrame u = UiKit::popupFrame(upCanvas, "UpgradePanel", shop("Upgrade.Panel"), up,
                                     shop("Upgrade.Title"), shop("Upgrade.Close"));
    auto* spot = UiKit::element(u.panel, "Spot", shop("Upgrade.Spot"));
    UiKit::image(spot, "ui/stage", Palette::white, false);
    // Builds one stat's line: value now, arrow, value after, and the pay button with its cost. The
    // texts are written through pointers to ShopHero's fields. The id does two jobs: it goes to
    // onClickUpgradeHero on a click, and it picks which pay button field is set, 0 for damage and
    // any other for health.
    auto upgradeRow = [&](const char* name, const char* rowPlace, const char* icon, const char* caption,
                          Text** before, Text** after, Text** cost, int id) {
        auto* r = UiKit::element(u.panel, name, shop(rowPlace));
        picture(r, "Icon", shop("Upgrade.Icon"), icon);
        UiKit::label(r, "Caption", shop("Upgrade.Caption"), UiKit::term(r, caption),
                     LabelDef::inkTitle(24).aligned(Text::Alignment::MiddleLeft));
        *before = UiKit::label(r, "Before", shop("Upgrade.Before"), "", LabelDef::inkTitle(34));
        picture(r, "Arrow", shop("Upgrade.Arrow"), "ui/icon_play");
        *after = UiKit::label(r, "After", shop("Upgrade.After"), "",
                              LabelDef::inkTitle(34).coloured(Palette::leaf));
        auto* pay = UiKit::button(r, "BtnPay", shop("Upgrade.Pay"), ButtonDef::captioned("ui/btn_green", ""));
        *cost = price(pay->gameObject(), "Price", shop("Upgrade.Price"), "ui/icon_coin");
        // Captures by value, since the listener runs long after this local function and its
        // arguments are gone.
        pay->onClick.addListener([shopHero, id] { shopHero->onClickUpgradeHero(id); });
        (id != 0 ? shopHero->btnPayHp : shopHero->btnPayDmg) = pay;
    };
    upgradeRow("Damage", "Upgrade.DamageRow", "ui/icon_weapon", "HOME_DAMAGE", &shopHero->txtDmgBefore,
               &shopHero->txtDmgAfter, &shopHero->txtCoinDmg, 0);
    upgradeRow("Hp", "Upgrade.HpRow", "ui/icon_heal", "HOME_HP", &shopHero->txtHpBefore,
               &shopHero->txtHpAfter, &shopHero->txtCoinHp, 1);
    u.close->onClick.addListener([shopHero] { shopHero->onClickBtnCloseNoticationPopup(); });
    addModal(u.root, [shopHero] { shopHero->onClickBtnCloseNoticationPopup(); });
    u.root->setActive(false);
    // Despite its name the field holds the upgrade panel's root object, which is closed at the
    // start. The panel has its own canvas at order 80, so hiding the hero panel's root does not
    // hide it.
    shopHero->animatorNotication = u.root;
    shopHero->fakePanel = fade;

    buy->onClick.addListener([shopHero] { shopHero->onClickBtnBuy(); });
    equip->onClick.addListener([shopHero] { shopHero->onClickBtnEquip(); });
    upgrade->onClick.addListener([shopHero] { shopHero->onClickBtnUpgrade(); });
    // Leaving the panel, the preview shows the equipped hero again.
    auto closeHero = [ui, preview] {
        ui->onClickBtnCloseHero();
        if (DataHolder::ins && preview) preview->LoadSpr(DataHolder::ins->gameData.idHeroEquiped);
    };
    f.close->onClick.addListener(closeHero);
    addModal(root, closeHero);
    // The keys open on the hero shown, not on the close button: a first Enter must not leave.
    root->getComponent<UiModal>()->firstFocus = [shopHero]() -> engine::Selectable* {
        // The index is read each time the keys need a starting point, because cells are made after
        // this runs and the selection changes. An index outside the list, or an empty entry, gives
        // null, meaning no preferred control.
        const int i = shopHero->index();
        if (i < 0 || i >= int(shopHero->heroCells.size()) || !shopHero->heroCells[size_t(i)]) return nullptr;
        return shopHero->heroCells[size_t(i)]->gameObject()->getComponent<engine::Button>();
    };
    return {root, shopHero};
}

// --- the weapon shop

ShopBow* buildWeaponShop(engine::Scene& s, GameObject* canvas) {
    PopupFrame f = shopFrame(canvas, "ShopBow", UiKit::term(canvas, "HOME_WEAPON"));
    GameObject* root = f.root;
    auto* shopBow = root->addComponent<ShopBow>();
    shopBow->colorGray = Palette::tabOff;
    shopBow->colorGreen = Palette::tabOn;

    // Titles, places, pages, borders and counters all share one tab index: 0 bows, 1 axes, 2
    // spears. The same number goes to OnclickBtnTab, so a change of order must be made in all of
    // them together.
    static constexpr const char* kTabTitles[] = {"HOME_BOWS", "HOME_AXES", "HOME_SPEARS"};
    static constexpr const char* kTabPlaces[] = {"Weapon.Tab0", "Weapon.Tab1", "Weapon.Tab2"};
    for (int i = 0; i < 3; ++i) {
        auto* t = UiKit::button(f.panel, std::string("Tab") + std::to_string(i), shop(kTabPlaces[i]),
                                ButtonDef::captioned("ui/tab_off", ""));
        auto* border = picture(t->gameObject(), "Border", Place::fill(), "ui/tab_on", false)->gameObject();
        shopBow->borderTab[size_t(i)] = border;
        shopBow->txtTabNames[size_t(i)] =
            UiKit::label(t->gameObject(), "Title", Place::fill(), UiKit::term(t->gameObject(), kTabTitles[i]),
                         LabelDef::title(28));
        t->onClick.addListener([shopBow, i] { shopBow->OnclickBtnTab(i); });
        // A page per tab, with the container its cells are made in.
        auto* page = UiKit::element(f.panel, std::string("Page") + std::to_string(i), shop("Weapon.Page"));
        shopBow->cellParrent[size_t(i)] = UiKit::stretched(page, "CellParrent");
        page->setActive(i == 0);
    }
    const Place cellPlace = shop("Cell");
    // One counter per tab, so each page fills from its own first slot. After four bows, the first
    // axe still gets number 0 and lands at the top left of its page.
    std::array<int, 3> made{};
    // The tab must be 0 to 2, as it indexes both the counters and the cell containers. The
    // container is read from shopBow on each call, so the pages must have been built before the
    // first cell is asked for.
    shopBow->weaponesTemplate = [shopBow, cellPlace, made](int tab) mutable {
        const int n = made[size_t(tab)]++;
        Place p = cellPlace;
        const float dx = cellPlace.size.x + 16.f, dy = cellPlace.size.y + 16.f;
        p.pos = {(float(n % 3) - 1.f) * dx, (0.5f - float(n / 3)) * dy};
        ButtonDef def;
        def.sprite = "ui/shop_cell";
        auto* btn = UiKit::button(shopBow->cellParrent[size_t(tab)], "WeaponesCell", p, def);
        GameObject* o = btn->gameObject();
        auto* cell = o->addComponent<WeaponesCell>();
        // A cell carries pictures for all three kinds of weapon, and WeaponesCell holds the
        // pointers to choose among them. The arrow is a child of the bow's picture, so it moves
        // and hides with it.
        cell->imgArchery = picture(o, "imgArchery", shop("Cell.Picture"), "weapons/bow_0");
        cell->imgArrow =
            picture(cell->imgArchery->gameObject(), "imgArrow", shop("Cell.Arrow"), "weapons/arrow_0");
        cell->imgAxe = picture(o, "imgAxe", shop("Cell.Picture"), "weapons/axe_0");
        // Slanted, a spear fits inside the cell's frame.
        cell->imgSpear = picture(o, "imgSpear", shop("Cell.Spear"), "weapons/spear_0");
        cell->imgSpear->transform()->setLocalRotation(35.f);
        cell->txtName = UiKit::label(o, "txtName", shop("Cell.Name"), "", LabelDef::title(20));
        cell->imgLock = picture(o, "imgLock", shop("Cell.Lock"), "ui/lock_badge")->gameObject();
        cell->highLight = picture(o, "highLight", Place::fill(), "ui/cell_frame", false)->gameObject();
        cell->imgEquipped = equippedBadge(o);
        btn->onClick.addListener([cell] { cell->OnClick(); });
        return cell;
    };

    // The selection.
    auto* info = UiKit::element(f.panel, "Info", shop("Weapon.Info"));
    UiKit::image(info, "ui/stage", Palette::white, false);
    shopBow->imgArchery = picture(info, "imgArchery", shop("Weapon.Picture"), "weapons/bow_0");
    shopBow->imgArrow =
        picture(shopBow->imgArchery->gameObject(), "imgArrow", shop("Weapon.Arrow"), "weapons/arrow_0");
    shopBow->imgAxe = picture(info, "imgAxe", shop("Weapon.Picture"), "weapons/axe_0");
    shopBow->imgSpear = picture(info, "imgSpear", shop("Weapon.SpearPicture"), "weapons/spear_0");
    auto* dmg = UiKit::element(info, "Damage", shop("Weapon.Damage"));
    UiKit::image(dmg, "ui/plate", Palette::white, false);
    GameObject* dmgIcon = nullptr;
    shopBow->txtDMG = price(dmg, "Value", shop("Hero.StatValue"), "ui/icon_weapon", &dmgIcon, 28);
    shopBow->imgDamageIcon = dmgIcon->getComponent<Image>();
    auto* arrows = UiKit::element(info, "NumArrow", shop("Weapon.Arrows"));
    shopBow->txtNumArrow = UiKit::label(arrows, "txtNumArrow", shop("Weapon.ArrowsLabel"),
                                        UiKit::text(arrows, GameTexts::ShopNumArrow),
                                        LabelDef::title(24).aligned(Text::Alignment::MiddleLeft));
    for (int i = 0; i < 3; ++i) {
        Place ic = shop("Weapon.ArrowIcon");
        // Each arrow icon is shifted by its width plus 4 from the one before: with icons 30 wide
        // the offsets are 0, 34 and 68. They are stored from left to right, so the index in
        // objNumArrow is also the position.
        ic.pos.x += float(i) * (ic.size.x + 4.f);
        shopBow->objNumArrow.push_back(
            picture(arrows, "Arrow" + std::to_string(i), ic, "ui/icon_arrow")->gameObject());
    }
    shopBow->txtDuplicate =
        UiKit::label(arrows, "txtDuplicate", shop("Weapon.Duplicate"), UiKit::term(arrows, "HOME_DUPLICATE"),
                     LabelDef::title(24).coloured(Palette::gold));

    auto* row = UiKit::element(info, "Buttons", shop("Weapon.Buttons"));
    row->addComponent<RowLayout>()->spacing = shop("Hero.Button").size.x + 20.f;
    auto* buy = UiKit::button(row, "BtnBuy", shop("Hero.Button"), ButtonDef::captioned("ui/btn_yellow", ""));
    shopBow->txtGoldBuy =
        price(buy->gameObject(), "Price", shop("Hero.Price"), "ui/icon_coin", nullptr, 30, "ui/btn_yellow");
    auto* equip = UiKit::button(row, "BtnEquip", shop("Hero.Button"),
                                ButtonDef::captioned("ui/btn_green", UiKit::term(row, "EQIUP")));
    auto* upgrade = UiKit::button(row, "BtnUpgrade", shop("Hero.Button"),
                                  ButtonDef::captioned("ui/btn_blue", UiKit::term(row, "_UPGRADE")));
    shopBow->btnBuy = buy->gameObject();
    shopBow->btnEquip = equip->gameObject();
    shopBow->btnUpgrade = upgrade->gameObject();
    shopBow->tagEquipped = equippedTag(row);
    shopBow->effSuccess = successBurst(info, shop("Weapon.Success"));

    // The upgrade box: the damage now and after one more level, and what it costs.
    PanelDef up;
    up.title = UiKit::term(s, "_UPGRADE");
    up.closeButton = true;
    // A child of the shop's own root, so it disappears whenever the shop is hidden. The hero
    // panel's upgrade needs a canvas of its own only because of the drawing orders around the
    // preview.
    PopupFrame u = UiKit::popupFrame(root, "UpgradeBox", shop("WeaponUpgrade.Panel"), up,
                                     shop("WeaponUpgrade.Title"), shop("WeaponUpgrade.Close"));
    picture(u.panel, "Icon", shop("WeaponUpgrade.Icon"), "ui/icon_upgrade_weapon");
    shopBow->txtDMGBefore =
        UiKit::label(u.panel, "txtDMGBefore", shop("WeaponUpgrade.Before"), "", LabelDef::inkTitle(40));
    picture(u.panel, "Arrow", shop("WeaponUpgrade.Arrow"), "ui/icon_play");
    shopBow->txtDMGApter = UiKit::label(u.panel, "txtDMGApter", shop("WeaponUpgrade.After"), "",
                                        LabelDef::inkTitle(40).coloured(Palette::leaf));
    auto* pay =
        UiKit::button(u.panel, "BtnPay", shop("WeaponUpgrade.Pay"), ButtonDef::captioned("ui/btn_green", ""));
    shopBow->txtGoldUpgrade = price(pay->gameObject(), "Price", shop("Upgrade.Price"), "ui/icon_coin");
    shopBow->btnPay = pay;
    GameObject* box = u.root;
    auto closeBox = [box] {
        box->setActive(false);
        UiKit::clickSound();
    };
    u.close->onClick.addListener(closeBox);
    addModal(box, closeBox);
    box->setActive(false);

    buy->onClick.addListener([shopBow] { shopBow->OnClickBtnBuy(); });
    equip->onClick.addListener([shopBow] { shopBow->OnClickBtnEquip(); });
    // The shop handles the click first and only then is the box shown. Opening the box is done
    // here, so the component's method is not what makes it visible.
    upgrade->onClick.addListener([shopBow, box] {
        shopBow->OnclickBtnUpgrade();
        box->setActive(true);
        UiKit::clickSound();
    });
    pay->onClick.addListener([shopBow] { shopBow->OnclickUpgradeNoti(); });
    auto close = [root] {
        root->setActive(false);
        UiKit::clickSound();
    };
    f.close->onClick.addListener(close);
    addModal(root, close);
    // The keys open on the weapon shown, not on the close button: a first Enter must not leave.
    root->getComponent<UiModal>()->firstFocus = [shopBow]() -> engine::Selectable* {
        // The selected kind picks the list and the selected id is used as an index into it, so
        // cells must stand in the order of their ids. A selection without a cell gives null
        // instead of reading past the end.
        const auto& cells = shopBow->List(shopBow->weaponSelect());
        const int i = shopBow->idWeaponSelect();
        if (i < 0 || i >= int(cells.size()) || !cells[size_t(i)]) return nullptr;
        return cells[size_t(i)]->gameObject()->getComponent<engine::Button>();
    };
    (void)s;
    return shopBow;
}

// --- the currency shop with the gem exchange

struct GemShop {
    ShopGem* shop = nullptr;
    // Built as empty places in left to right order; whoever fills them relies on that order, and
    // buildParts gives each index its name.
    std::array<GameObject*, 3> sources{};  // the gems page's cards
};

GemShop buildGemShop(GameObject* canvas) {
    GemShop out;
    PopupFrame f = shopFrame(canvas, "ShopGem", UiKit::term(canvas, "HOME_SHOP"));
    GameObject* root = f.root;
    root->setActive(false);
    auto* shopGem = root->addComponent<ShopGem>();
    shopGem->colorGray = Palette::tabOff;
    shopGem->colorLight = Palette::tabOn;
    static constexpr const char* kTitles[] = {"HOME_GEMS", "HOME_EXCHANGE"};
    static constexpr const char* kPlaces[] = {"Gem.Tab0", "Gem.Tab1"};
    // Tab borders, titles and pages go into three parallel lists, where 0 is the gems page and 1
    // the exchange. The pages are pushed further down in that same order, and firstFocus as well
    // as the plus button count on the exchange being 1.
    for (int i = 0; i < 2; ++i) {
        auto* t = UiKit::button(f.panel, std::string("Tab") + std::to_string(i), shop(kPlaces[i]),
                                ButtonDef::captioned("ui/tab_off", ""));
        shopGem->groups.push_back(
            picture(t->gameObject(), "Border", Place::fill(), "ui/tab_on", false)->gameObject());
        shopGem->txtTitles.push_back(UiKit::label(t->gameObject(), "Title", Place::fill(),
                                                  UiKit::term(t->gameObject(), kTitles[i]),
                                                  LabelDef::title(28)));
        t->onClick.addListener([shopGem, i] { shopGem->OClickTab(i); });
    }
    // The gems page: where gems come from, each place a card that opens it (the reward popups
    // fill the cards), and where they go.
    auto* gems = UiKit::element(f.panel, "Content0", shop("Gem.Page"));
    for (size_t i = 0; i < out.sources.size(); ++i) {
        Place p = shop("Gem.Source");
        // The step is multiplied by the index, so cards stand at equal distances from the first
        // one. With a step of 200 their offsets are 0, 200 and 400; only the step's x is used.
        p.pos.x += shop("Gem.SourceStep").pos.x * float(i);
        out.sources[i] = UiKit::element(gems, "GemSource" + std::to_string(i), p);
    }
    UiKit::label(gems, "Text", shop("Gem.Text"), UiKit::term(gems, "HOME_GEM_TRADE"),
                 LabelDef::body(24).wrapped());
    shopGem->contents.push_back(gems);

    // The exchange page.
    auto* ex = UiKit::element(f.panel, "Content1", shop("Gem.Page"));
    auto* have = UiKit::element(ex, "Have", shop("Gem.Have"));
    UiKit::image(have, "ui/plate", Palette::white, false);
    UiKit::label(have, "Caption", shop("Gem.HaveCaption"), UiKit::term(have, "HOME_YOU_HAVE"),
                 LabelDef::body(24).aligned(Text::Alignment::MiddleLeft));
    shopGem->txtMax = price(have, "Max", shop("Gem.HaveValue"), "ui/icon_gem", nullptr, 28);
    auto* from = UiKit::element(ex, "From", shop("Gem.From"));
    UiKit::image(from, "ui/plate", Palette::white, false);
    shopGem->txtGemConvert = price(from, "Gems", shop("Gem.Amount"), "ui/icon_gem", nullptr, 34);
    picture(ex, "Arrow", shop("Gem.Arrow"), "ui/icon_play");
    auto* to = UiKit::element(ex, "To", shop("Gem.To"));
    UiKit::image(to, "ui/plate", Palette::white, false);
    GameObject* coinIcon = nullptr;
    shopGem->txtCoinConvert = price(to, "Coins", shop("Gem.Amount"), "ui/icon_coin", &coinIcon, 34);
    shopGem->txtCoinConvert->setColor(Palette::gold);
    shopGem->sprCoin = coinIcon->getComponent<Image>();
    UiKit::label(ex, "Rate", shop("Gem.Rate"), UiKit::term(ex, "HOME_GEM_RATE"), LabelDef::body(22));
    shopGem->sliderConvert = UiKit::slider(ex, "SliderConvert", shop("Gem.Slider"));
    // Why the slider stops short of the gems held: the coins have no room for more.
    shopGem->txtCoinsFull =
        UiKit::label(ex, "txtCoinsFull", shop("Gem.Full"), UiKit::term(ex, "HOME_COINS_FULL"),
                     LabelDef::body(22).coloured(Palette::gold));
    auto* convert = UiKit::button(ex, "BtnConvert", shop("Gem.Convert"),
                                  ButtonDef::captioned("ui/btn_green", UiKit::term(ex, "HOME_EXCHANGE")));
    shopGem->contents.push_back(ex);
    ex->setActive(false);
    // The slider's new value is dropped; OnDragSlider takes no argument and has to read the state
    // it needs from the component's own fields.
    shopGem->sliderConvert->onValueChanged.addListener([shopGem](float) { shopGem->OnDragSlider(); });
    convert->onClick.addListener([shopGem] { shopGem->OnClickBtnConvert(); });
    auto close = [root] {
        root->setActive(false);
        UiKit::clickSound();
    };
    f.close->onClick.addListener(close);
    addModal(root, close);
    // Opened on the exchange (the counter's "+"), the keys start on its slider: a first Enter on
    // the top-left control, the gems tab, would leave the page asked for.
    root->getComponent<UiModal>()->firstFocus = [shopGem]() -> engine::Selectable* {
        // The size and the pointer are tested before the page's state, so an incomplete list is
        // harmless. On the gems page null is returned and no control is preferred.
        const bool exchange =
            shopGem->contents.size() > 1 && shopGem->contents[1] && shopGem->contents[1]->activeSelf();
        return exchange ? shopGem->sliderConvert : nullptr;
    };
    out.shop = shopGem;
    return out;
}

// --- the loading overlay and the launch scene's picture share their look

struct LoadingBar {
    Image* fill = nullptr;
    engine::RectTransform* marker = nullptr;
};

LoadingBar loadingBar(GameObject* parent, const char* tip) {
    LoadingBar b;
    picture(parent, "Logo", home("Loading.Logo"), "ui/logo");
    auto* bar = UiKit::element(parent, "Bar", home("Loading.Bar"));
    UiKit::image(bar, "ui/loading_frame", Palette::white, false);
    auto* fillObj = UiKit::element(bar, "Fill", home("Loading.Fill"));
    b.fill = UiKit::image(fillObj, "ui/loading_fill", Palette::white, false);
    // A filled image is cut off rather than squeezed: a fill amount of 0.25 shows the left or
    // right quarter of the picture at its full scale. It starts at 0, and the controller that gets
    // the bar raises it.
    b.fill->setType(Image::Type::Filled);
    b.fill->setFillMethod(Image::FillMethod::Horizontal);
    b.fill->setFillAmount(0.f);
    auto* marker = UiKit::element(bar, "RectBow", home("Loading.Marker"));
    UiKit::image(marker, "ui/loading_marker", Palette::white, false);
    b.marker = marker->getComponent<engine::RectTransform>();
    // The marker starts at -250 to match the empty bar. It is a separate object beside the fill,
    // so whoever raises the fill amount must move the marker as well.
    b.marker->setAnchoredPosition({-250.f, 0.f});
    UiKit::label(parent, "Caption", home("Loading.Caption"), UiKit::term(parent, "HOME_LOADING"),
                 LabelDef::title(34));
    UiKit::label(parent, "Tip", home("Loading.Tip"), UiKit::term(parent, tip), LabelDef::body(24));
    return b;
}

}  // namespace

// Extensions run at the end of each later build, in the order they were added. One added after the
// scene was built has no effect until the next build, and one added twice runs twice.
void HomeScene::addExtension(Extension e) { extensions().push_back(std::move(e)); }

void HomeScene::install(engine::SceneManager& scenes) {
    scenes.registerScene(kName, [](engine::Scene& s) { build(s); });
}

// Drops the returned parts, which the scene manager has no use for. Code that needs to reach the
// built objects calls buildParts instead.
void HomeScene::build(engine::Scene& s) { buildParts(s); }

// The order of the steps follows what each one needs: the fade before the panels that take it, the
// preview before the hero panel, the shops before the clicks that open them. The pointers in the
// result are good only while the scene lives.
HomeScene::Parts HomeScene::buildParts(engine::Scene& s) {
    Parts parts;
    parts.scene = &s;
    camera(s);

    // The menu.
    GameObject* canvas = UiKit::canvas(s, "HomeCanvas", "UI", 0);
    parts.canvas = canvas;
    auto* uiObj = s.createObject("UIController");
    // Kept inactive while its fields are filled. What happens on activation then finds the shops,
    // the loading overlay and the extensions' work already in place.
    uiObj->setActive(false);
    auto* ui = uiObj->addComponent<UIController>();
    parts.ui = ui;

    picture(canvas, "Logo", home("Logo"), "ui/logo");
    picture(canvas, "Platform", home("Platform"), "platforms/hero");
    static constexpr const char* kModes[] = {"ui/mode_adventure", "ui/mode_survival"};
    static constexpr const char* kModeNames[] = {"btnAdventure", "btnSurvival"};
    static constexpr const char* kModePlaces[] = {"Mode0", "Mode1"};
    static constexpr const char* kModeTerms[] = {"HOME_ADVENTURE", "HOME_SURVIVAL"};
    // The loop index is the mode number: 0 adventure, 1 survival. It reaches onClick_btnStart and
    // is also the position of the mode's glow in the animators list, so both orders must stay the
    // same.
    for (int i = 0; i < 2; ++i) {
        ButtonDef def;
        def.sprite = kModes[i];
        auto* b = UiKit::button(canvas, kModeNames[i], home(kModePlaces[i]), def);
        ui->animators.push_back(modeGlow(b->gameObject()));
        UiKit::label(b->gameObject(), "Caption", home("Mode.Caption"),
                     UiKit::term(b->gameObject(), kModeTerms[i]), LabelDef::title(40));
        b->onClick.addListener([ui, i] { ui->onClick_btnStart(i); });
        if (i == 0 && DataHolder::ins) {
            // The mission number counts from zero, so 0 is shown as level 1. The text is made once
            // per build, and without profile data the button has no level line.
            const int level = DataHolder::ins->gameData.missionNum + 1;
            UiKit::label(b->gameObject(), "txtLevel", home("Mode.Level"),
                         UiKit::term(b->gameObject(), "_LEVEL_FM") + " " + std::to_string(level),
                         LabelDef::title(24));
        }
    }
    auto* btnHero =
        menuButton(canvas, "btnHero", home("Menu.Hero"), "ui/icon_hero", UiKit::term(canvas, "Hero"));
    auto* btnWeapon = menuButton(canvas, "btnWeapon", home("Menu.Weapon"), "ui/icon_weapon",
                                 UiKit::term(canvas, "HOME_WEAPON"));
    auto* btnShop =
        menuButton(canvas, "btnShop", home("Menu.Shop"), "ui/icon_shop", UiKit::term(canvas, "HOME_SHOP"));
    // Empty places on the menu, handed out through the parts so that extensions can fill them
    // without knowing the layout.
    parts.slotDailyGift = UiKit::element(canvas, "SlotDailyGift", home("Slot.DailyGift"));
    parts.slotSpin = UiKit::element(canvas, "SlotSpin", home("Slot.Spin"));
    parts.slotAchievements = UiKit::element(canvas, "SlotAchievements", home("Slot.Achievements"));

    // The hero preview, seen on the menu and in the hero panel.
    SprCharacterLoad* preview = buildPreview(s);
    parts.preview = preview;

    // Full-screen popups over the menu and the preview.
    GameObject* popups = UiKit::canvas(s, "PopupCanvas", "Popup", 30);
    popups->setTimeMode(engine::TimeMode::Ui);
    parts.popupCanvas = popups;
    parts.fade = ServicesUi::buildFade(popups);
    ui->fade = parts.fade;
    HeroPanel hero = buildHeroPanel(s, ui, preview, parts.fade);
    ui->heroGroup = hero.root;
    parts.shopHero = hero.shop;
    // On the Popup layer the canvases stack by order: shops 10, counter and gear 20, the fade 30,
    // settings 50. The hero panel is not among them; it stays on the UI layer because the
    // preview's sprites, drawn there from order 100, must appear in front of it.
    GameObject* shopsCanvas = UiKit::canvas(s, "ShopCanvas", "Popup", 10);
    ShopBow* shopBow = buildWeaponShop(s, shopsCanvas);
    // buildWeaponShop leaves switching its root off to the caller, unlike the hero and gem panels,
    // which do it themselves. Without this line nothing here would close the shop at the start.
    shopBow->gameObject()->setActive(false);
    ui->shopBow = shopBow;
    parts.shopBow = shopBow;
    GemShop gemShop = buildGemShop(shopsCanvas);
    ShopGem* shopGem = gemShop.shop;
    parts.shopGem = shopGem;
    parts.gemFromDailyGift = gemShop.sources[0];
    parts.gemFromSpin = gemShop.sources[1];
    parts.gemFromAchievements = gemShop.sources[2];

    // The counter and the settings button stay over the shops.
    GameObject* top = UiKit::canvas(s, "TopCanvas", "Popup", 20);
    GameObject* bar = UiKit::stretched(top, "TopBar");
    engine::Button* plus = nullptr;
    parts.counter = buildCounter(bar, &plus);
    auto* gear = UiKit::button(bar, "btnSetting", home("Setting"),
                               iconButton("ui/btn_round_grey", "ui/icon_settings"));
    bar->addComponent<PardingTopUI>()->rects.push_back(bar->getComponent<engine::RectTransform>());

    GameObject* settingCanvas = UiKit::canvas(s, "SettingCanvas", "Popup", 50);
    // The settings get a fade of their own on their own canvas, since the shared one lies at order
    // 30, under this canvas.
    Setting* setting = ServicesUi::buildSettingPopup(settingCanvas, ServicesUi::buildFade(settingCanvas));
    parts.popup = ServicesUi::buildNotificationPopup(s);

    // The loading overlay towards the battle.
    GameObject* loading = UiKit::canvas(s, "CanvasLoading", "Top", 50);
    {
        auto* cover = UiKit::stretched(loading, "Cover");
        UiKit::image(cover, "bg/home", Palette::white);
        UiKit::image(UiKit::stretched(cover, "Shade"), "", {0.f, 0.f, 0.f, 0.45f});
        LoadingBar b = loadingBar(cover, "HOME_TIP_BATTLE");
        ui->imgFillLoading = b.fill;
        ui->rectBow = b.marker;
    }
    // While the battle loads, the keys reach nothing behind the bar (the cover already stops the
    // pointer): no shop opens under it, and Escape does not ask to quit.
    addModal(loading, [] {});
    loading->setActive(false);
    ui->canvasLoading = loading;

    // Wiring.
    btnHero->onClick.addListener([ui] { ui->onClickBtnOpenHero(); });
    // The fade's pointer is copied into the listener. A reference to parts would dangle, because
    // parts is a local variable and the click comes after this method has returned.
    btnWeapon->onClick.addListener([shopBow, fade = parts.fade] {
        fade->setActive(true);
        shopBow->gameObject()->setActive(true);
        UiKit::clickSound();
    });
    // One opener for two buttons. Each listener holds its own copy, which is enough because the
    // copies only contain pointers.
    auto openGems = [shopGem, fade = parts.fade] {
        fade->setActive(true);
        shopGem->gameObject()->setActive(true);
        UiKit::clickSound();
    };
    btnShop->onClick.addListener(openGems);
    // The plus beside the counter opens the shop on its exchange tab.
    plus->onClick.addListener([openGems, shopGem] {
        // The shop is made active before the tab is chosen, so the choice of the exchange comes
        // after whatever opening the shop sets up.
        openGems();
        shopGem->OClickTab(1);
    });
    gear->onClick.addListener([setting] {
        setting->gameObject()->setActive(true);
        UiKit::clickSound();
    });
    UiFocus* focus = UiFocus::build(s);
    NotificationPopup* popup = parts.popup;
    // The scene is captured as a pointer and asked for its run only when the question is shown.
    // The run may be null, which is why the answer tests it before quitting.
    focus->onBack = [popup, scene = &s] {
        // Escape on the menu with nothing open: ask before leaving the game.
        popup->onShow(UiKit::term(*scene, "WANT_TO_EXIT"), [run = scene->run()] {
            if (run) run->quit();
        });
    };

    // Runs while the controller is still inactive and all built-in parts exist, so an extension
    // can fill slots and cards or add listeners before the menu comes to life.
    for (auto& e : extensions()) e(parts);
    uiObj->setActive(true);
    return parts;
}

void LaunchScene::install(engine::SceneManager& scenes) {
    scenes.registerScene(kName, [](engine::Scene& s) { build(s); });
}

// A much smaller scene than the menu: the same camera and loading bar, with no UIController.
// LoadSceneControlller takes the bar's fill and marker here, as UIController does for the overlay
// towards the battle.
void LaunchScene::build(engine::Scene& s) {
    camera(s);
    GameObject* canvas = UiKit::canvas(s, "LaunchCanvas", "UI", 0);
    auto* shade = UiKit::stretched(canvas, "Shade");
    UiKit::image(shade, "", {0.f, 0.f, 0.f, 0.35f}, false);
    LoadingBar b = loadingBar(canvas, "HOME_TIP_LAUNCH");
    auto* loaderObj = s.createObject("LoadSceneControlller");
    // Same rule as for the menu's controller: the object is inactive while the two pointers are
    // set and is switched on last, so the loader does not begin without its bar.
    loaderObj->setActive(false);
    auto* loader = loaderObj->addComponent<LoadSceneControlller>();
    loader->processBar = b.fill;
    loader->rectBow = b.marker;
    loaderObj->setActive(true);
}

}  // namespace game
