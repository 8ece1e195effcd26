/*
 * Keeps one persistent scene beside one replaceable active scene, which a registered builder
 * fills. Deferred and timed loads both end in pendingSwitch_, which flush() consumes through
 * loadSceneNow(). A timed load gets there through advanceLoading().
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(SceneContext context) : context_(context) {
    // Set before the persistent scene is made, since that scene is constructed from this context.
    context_.manager = this;
    persistent_ = std::make_unique<Scene>(context_, "DontDestroyOnLoad");
}

// Empties the active scene first, while the persistent one still exists; member destruction alone
// would take persistent_ before active_.
SceneManager::~SceneManager() {
    if (active_) active_->clear();
    if (persistent_) persistent_->clear();
}

void SceneManager::registerScene(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

Scene* SceneManager::loadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        // An unknown name leaves the current scene untouched and returns it, or null if there is
        // none.
        Log::error("Scene '{}' couldn't be loaded because it is not in the scene list", name);
        return active_.get();
    }
    if (active_) active_->clear();
    active_.reset();
    active_ = std::make_unique<Scene>(context_, name);
    // active_ already points to the new scene here, so a builder that calls activeScene() gets the
    // one it is filling.
    it->second(*active_);
    return active_.get();
}

void SceneManager::loadScene(const std::string& name) { pendingSwitch_ = name; }

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, float seconds) {
    loading_ = std::make_shared<AsyncOperation>();
    loading_->sceneName = name;
    loadingTime_ = 0.f;
    // Zero, negative or NaN durations fall back to kLoadSeconds, which keeps the division in
    // advanceLoading() valid.
    loadSeconds_ = seconds > 0.f ? seconds : kLoadSeconds;
    return loading_;
}

void SceneManager::forEachScene(const std::function<void(Scene&)>& fn) {
    if (persistent_) fn(*persistent_);
    if (active_) fn(*active_);
}

void SceneManager::advanceLoading(float dt) {
    if (!loading_) return;
    loadingTime_ += dt;
    // With loadSeconds_ at 0.5, 0.25 accumulated seconds give 0.45, and 0.5 or more gives the 0.9
    // cap.
    loading_->progress = std::min(0.9f, 0.9f * loadingTime_ / loadSeconds_);
    if (loading_->progress >= 0.9f && loading_->allowSceneActivation) pendingSwitch_ = loading_->sceneName;
}

void SceneManager::flush() {
    if (persistent_) persistent_->flushDestroyed();
    if (active_) active_->flushDestroyed();
    if (!pendingSwitch_.empty()) {
        // The request is taken out before building, so a loadScene() call from the builder stays
        // pending for the next flush.
        std::string name = std::move(pendingSwitch_);
        pendingSwitch_.clear();
        loadSceneNow(name);
        if (loading_ && loading_->sceneName == name) {
            loading_->progress = 1.f;
            loading_->isDone = true;
            loading_.reset();
        }
    }
}

}  // namespace engine
