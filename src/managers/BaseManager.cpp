/*
 * Runs one manager seat of a stage: it holds the seated manager, sets the stage's workers going
 * and takes the skill from ready through work to recharge and back. SetManagerEntity seats or
 * removes a manager, saves the seat and calls RefreshView, which starts a check once a second.
 * That check, CheckSkillAvailability, compares the manager's `endOfSkillTime` with the clock and
 * drives the buttons, timer and effects. OfflineExpiryCheck catches up on time that passed while
 * the game was away. The save callback should be set before Start, which restores the manager from
 * the string that came with it.
 */
#include "managers/BaseManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/BaseController.h"
#include "core/BaseWorker.h"
#include "core/FeedbackServices.h"
#include "core/GameServices.h"
#include "core/SceneButton.h"
#include "core/Settings.h"
#include "core/SpanFormat.h"
#include "engine/Animator.h"
#include "engine/CustomDebug.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "managers/ManagerEntityType.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "managers/ManagerSaveString.h"
#include "managers/ManagersController.h"

namespace corvanta {

namespace {

// Null objects are passed over, and an object already in the wanted state is not switched again;
// this matters because the check below runs every second.
void SetActive(SceneObject* object, bool active) {
  if (object != nullptr && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- the seated manager

void BaseManager::AssignManagerEntity(ManagerEntityPtr entity) {
  managerEntity_ = std::move(entity);
  if (managerEntity_ != nullptr) StartWorkersPass();
}

bool BaseManager::SkillWorks(ManagerSkill skill) const {
  // Whether the skill works first, since it mostly does not and the kind lies one object further.
  const corvanta::ManagerEntity* entity = SeatedEntity();
  return entity != nullptr && entity->isWork && entity->Skill() == skill;
}

bool BaseManager::IsManagerSkillActive() const {
  const ManagerEntityPtr manager = ManagerEntity();
  return manager != nullptr && manager->isWork;
}

// An empty seat answers with a time one minute ago, so SkillUseAvailable is true for it;
// StartSkill then does nothing because there is no manager.
DateTime BaseManager::EndOfManagerTime() const {
  const ManagerEntityPtr manager = ManagerEntity();
  return manager != nullptr ? manager->endOfSkillTime : Time::Now().AddMinutes(-1);
}

// Ready includes the very moment the period ends, as the manager's own state says, so a manager
// just hired or merged can start its skill at once.
bool BaseManager::SkillUseAvailable() const { return EndOfManagerTime() <= Time::Now(); }

ManagerSkill BaseManager::SkillType() const {
  const ManagerEntityPtr manager = ManagerEntity();
  return manager != nullptr ? manager->Skill() : ManagerSkill::NONE;
}

int BaseManager::ManagerLevel() const {
  const ManagerEntityPtr manager = ManagerEntity();
  return manager != nullptr ? manager->Level() : 0;
}

void BaseManager::SetManagerLevel(int level) {
  if (const ManagerEntityPtr manager = ManagerEntity()) manager->SetLevel(level);
}

int BaseManager::ControllerType() const { return controller != nullptr ? static_cast<int>(controller->Type()) : 0; }

// Also names the seat in the log messages of a failed restore, hence the fallback to the object's
// name when there is no controller.
std::string BaseManager::Name() const {
  if (controller != nullptr) return controller->ControllerName() + " manager";
  return Object().Name() + " manager";
}

// ---------------------------------------------------------------- operations

void BaseManager::SetManagerSaverAction(std::function<void(const std::string&)> saveAction, std::string prevData) {
  // RestoreFromString reads this string once, in Start, so it has to be handed over before then.
  // Until the action is set, Save does nothing.
  managerStringJson = std::move(prevData);
  SaveManagerStringAction = std::move(saveAction);
}

// A null entity empties the seat: Save then writes an empty string, RefreshView shows the empty
// place and the last call returns at once.
void BaseManager::SetManagerEntity(ManagerEntityPtr entity) {
  AssignManagerEntity(std::move(entity));
  Save();
  RefreshView();
  CheckSkillAvailability();
}

// Manager and workers can arrive in either order; whichever comes second starts the pass that
// covers both.
void BaseManager::SetupWorkers(std::vector<BaseWorker*> stageWorkers) {
  workers = std::move(stageWorkers);
  if (ManagerEntity() != nullptr) StartWorkersPass();
}

// Workers are matched by address, and one that does not belong to this seat is ignored.
void BaseManager::WorkerIsNotWorking(BaseWorker& worker) {
  for (BaseWorker* own : workers) {
    if (own == &worker) {
      worker.StartWork();
      return;
    }
  }
}

void BaseManager::StartWorkersPass() {
  if (!Object().ActiveInHierarchy()) return;
  // An earlier pass still under way is stopped, so two passes do not start the same workers side
  // by side.
  if (workersPass_) StopCoroutine(workersPass_);
  workersPass_ = StartCoroutine(WorkersPass(workers));
}

// The list is taken by value: the coroutine keeps its own copy across the waits, so SetupWorkers
// may replace `workers` in the meantime. Starts are 0.2 s apart, the first at once and the fifth
// after 0.8 s; a null entry still uses up its wait.
Coroutine BaseManager::WorkersPass(std::vector<BaseWorker*> passWorkers) {
  for (BaseWorker* worker : passWorkers) {
    if (worker != nullptr) worker->StartWork();
    co_await WaitSeconds(0.2);
  }
}

// Does not test whether the skill is ready; SkillActivate is the entry that does.
void BaseManager::StartSkill() {
  const ManagerEntityPtr manager = ManagerEntity();
  if (manager == nullptr) return;
  manager->StartSkillWork();
  FeedbackServices::ManagerActivateSkillEffect();
  FeedbackServices::Sound(SoundCue::ManagerSkill);
  // Prices are read through the skill only when recomputed: a Cost skill must show at once.
  if (controller != nullptr) controller->CalculatePrices();
  Save();
}

void BaseManager::SkillActivate() {
  if (SkillUseAvailable()) StartSkill();
}

void BaseManager::RechargeSkill() {
  const ManagerEntityPtr manager = ManagerEntity();
  if (manager == nullptr) return;
  // Saved straight away, so that the reset time is what the next restore reads.
  manager->ResetTime();
  Save();
}

// One step of the skill's cycle, with three outcomes: working, recharging, or ready when the
// manager is not working and no time remains. It runs every second from the timer set in
// RefreshView, and also right after a click, a seating and a return from pause. The event's
// arguments are the sprite state, the time left and the full length of the period.
void BaseManager::CheckSkillAvailability() {
  const ManagerEntityPtr manager = ManagerEntity();
  if (manager == nullptr) return;
  const DateTime now = Time::Now();
  const TimeSpan remaining = manager->endOfSkillTime - now;
  const int level = manager->Level();
  if (manager->isWork) {
    SetActive(skillButtonHolder, false);
    if (remaining > TimeSpan::Zero()) {
      onTimeChangeEvent.Raise(true, remaining, manager->WorkSeconds(level));
      ShowTimer(remaining);
      SetRecharge(false);
      SetWorkEffect(true);
      return;
    }
    // The work is over: the recharge starts now, and the stage's values lose the boost. This tick
    // still shows the work; the next one shows the recharge.
    manager->StartSkillRecharge(now);
    RecalculateController();
    Save();
    SetRecharge(false);
    SetWorkEffect(true);
    return;
  }
  if (remaining > TimeSpan::Zero()) {
    SetActive(skillButtonHolder, false);
    // The total is now the recharge length, so listeners measure the time left against the right
    // period.
    onTimeChangeEvent.Raise(false, remaining, manager->RechargeSeconds(level));
    ShowTimer(remaining);
    SetRecharge(true);
    SetWorkEffect(false);
    return;
  }
  // Ready is reported with true, as work is; listeners tell the two apart by the remaining time,
  // which is zero or less here.
  onTimeChangeEvent.Raise(true, remaining, manager->WorkSeconds(level));
  SetActive(skillButtonHolder, true);
  SetRecharge(false);
  if (timer != nullptr) SetActive(&timer->Object(), false);
  SetWorkEffect(false);
}

// Handles work that ran out while nobody was checking. The recharge counts from the moment the
// work ended: with an end at 12:00 and a recharge of 600 s, a return at 12:05 finds half of it
// done, and a return at 12:20 finds it over, so the times are reset. Work that is still running is
// left alone.
void BaseManager::OfflineExpiryCheck() {
  const ManagerEntityPtr manager = ManagerEntity();
  const DateTime now = Time::Now();
  if (manager == nullptr || !manager->isWork || manager->endOfSkillTime > now) return;
  const DateTime end = manager->endOfSkillTime;
  if (end.AddSeconds(manager->RechargeSeconds(manager->Level())) <= now) {
    manager->ResetTime(now);
  } else {
    manager->StartSkillRecharge(end);
  }
  RecalculateController();
  Save();
}

// Applies the boost whether or not the skill is working, so the caller decides when it counts; an
// empty seat returns the value unchanged.
double BaseManager::CalculateSkillBonus(double value) const {
  const ManagerEntityPtr manager = ManagerEntity();
  return manager != nullptr ? manager->Type().CalculateBoostedValue(value, manager->Level()) : value;
}

double BaseManager::CurrencyCurrentPerSecond(bool isSkillActive) const {
  if (controller == nullptr) return 0;
  // With the skill active the full capacity counts, whatever the kind of skill.
  const double capacity = controller->ResourceCapacityClear();
  if (isSkillActive) return capacity;
  const ManagerSkill skill = SkillType();
  // A Cost manager does nothing for production: its stage runs at a fraction of the rate.
  if (skill == ManagerSkill::Cost || skill == ManagerSkill::NONE) return capacity / Settings::SoftPerSecondDelimeters()[0];
  return capacity;
}

// What the stage earned over a span that ends now. A skill marked as working splits it: for 3600 s
// with the work ended 600 s ago, 3000 s are boosted and 600 s plain. Once OfflineExpiryCheck has
// ended the work that split is lost, so offline income has to be computed before it.
double BaseManager::CurrencyPerSecondByTime(TimeSpan span) const {
  const ManagerEntityPtr manager = ManagerEntity();
  if (manager == nullptr) return 0;
  const double seconds = span.TotalSeconds();
  double result = 0;
  if (!manager->isWork) {
    result = CurrencyCurrentPerSecond(false) * seconds;
  } else {
    // The skill worked from the start of the span until its end; never less than none of the
    // span nor more than all of it (an end still ahead, or long before the span).
    const double sinceEnd = (Time::Now() - manager->endOfSkillTime).TotalSeconds();
    // std::clamp requires its upper bound not to lie below the lower one; the max keeps that true
    // for a negative span.
    const double boosted = std::clamp(seconds - sinceEnd, 0.0, std::max(0.0, seconds));
    const double plain = seconds - boosted;
    result = CurrencyCurrentPerSecond(false) * plain + CurrencyCurrentPerSecond(true) * boosted;
  }
  // An overflow to infinity becomes the largest finite double, so sums built on the result stay
  // usable.
  if (std::isinf(result)) return result > 0 ? DBL_MAX : -DBL_MAX;
  return result;
}

// An empty string stands for an empty seat, which RestoreFromString takes as nothing to restore.
// The local copy is kept equal to what the callback received.
void BaseManager::Save() {
  if (!SaveManagerStringAction) return;
  const ManagerEntityPtr manager = ManagerEntity();
  const std::string text = manager != nullptr ? ManagerSaveString::Format(*manager) : std::string();
  managerStringJson = text;
  SaveManagerStringAction(text);
}

// ---------------------------------------------------------------- scene view

void BaseManager::RefreshView() {
  const ManagerEntityPtr manager = ManagerEntity();
  if (manager != nullptr) {
    const ManagerEntityType& type = manager->Type();
    if (skillActivateButton != nullptr) {
      // RefreshView runs at each seating, so old listeners go first; otherwise one click would
      // start the skill several times.
      skillActivateButton->RemoveAllListeners();
      skillActivateButton->AddListener([this] { StartSkill(); });
      // Added after StartSkill, so the click shows its effect without waiting for the next tick.
      skillActivateButton->AddListener([this] { CheckSkillAvailability(); });
      skillActivateButton->SetSprites(type.skillIcon, type.skillIcon);
      skillActivateButton->SetInteractable(true);
    }
    // The earlier repeating check is cancelled, or each seating would add another one. The new one
    // fires at once and then every second.
    if (checkTimer_) CancelInvoke(checkTimer_);
    checkTimer_ = InvokeRepeating([this] { CheckSkillAvailability(); }, 0, 1);
    if (workBackLight != nullptr) workBackLight->SetSprite(type.managerBackSceneSprite);
    if (managerSpriteRenderer != nullptr) {
      managerSpriteRenderer->SetSprite(type.managerSceneSprite);
      SetActive(&managerSpriteRenderer->Object(), true);
    }
    if (animator != nullptr) {
      const int skill = static_cast<int>(type.type);
      // The skill's enum value is the index into `managersAnims`, so that list must follow the
      // enum's order. A skill without an entry keeps the animator's present controller.
      if (skill >= 0 && static_cast<std::size_t>(skill) < managersAnims.size()) animator->SetController(managersAnims[static_cast<std::size_t>(skill)]);
      animator->SetBool("Recharge", false);
    }
    SetActive(emptyManager, false);
    SetActive(sceneLevelBlock, true);
    if (sceneLevelText != nullptr) sceneLevelText->SetText(std::to_string(manager->Level()));
  } else {
    // Nobody is left to time: the check stops, and its handle is cleared so that it is not
    // cancelled again later.
    if (checkTimer_) CancelInvoke(checkTimer_);
    checkTimer_ = {};
    SetActive(sceneLevelBlock, false);
    if (managerSpriteRenderer != nullptr) SetActive(&managerSpriteRenderer->Object(), false);
    SetActive(skillButtonHolder, false);
    if (timer != nullptr) SetActive(&timer->Object(), false);
    SetWorkEffect(false);
    SetActive(emptyManager, true);
  }
  // Needed in both branches, since a manager arriving or leaving can change the stage's values and
  // prices.
  RecalculateController();
}

void BaseManager::ShowTimer(TimeSpan remaining) {
  if (timer == nullptr) return;
  SetActive(&timer->Object(), true);
  timer->SetText(SpanToString(remaining, 2));
}

void BaseManager::SetWorkEffect(bool on) { SetActive(workEffect, on); }

void BaseManager::SetRecharge(bool recharge) {
  if (animator != nullptr) animator->SetBool("Recharge", recharge);
}

void BaseManager::RecalculateController() {
  if (controller == nullptr) return;
  controller->RecalculateStats();
  controller->CalculatePrices();
}

// ---------------------------------------------------------------- lifecycle

void BaseManager::Start() {
  // Restoring comes first because the steps after it read the seated manager. RefreshView also
  // runs for an empty seat, which needs its empty look, and `Ready` is set only when all is in
  // place.
  RestoreFromString();
  if (ManagerEntity() != nullptr) {
    OfflineExpiryCheck();
    if (IsManagerSkillActive() && controller != nullptr) controller->CalculatePrices();
  }
  RefreshView();
  Ready = true;
}

void BaseManager::RestoreFromString() {
  // The failure paths below return without saving, so text that could not be read stays stored
  // until the seat is next saved.
  if (managerStringJson.empty()) return;
  std::string error;
  const auto saved = ManagerSaveString::Parse(managerStringJson, &error);
  if (!saved) {
    CustomDebug::Error(Name() + ": the saved manager \"" + managerStringJson + "\" cannot be read (" + error +
                           "); the seat stays empty", LogColor::Red, LogType_::Gameplay);
    return;
  }
  const ManagerEntityType* type = FindType(saved->skill);
  if (type == nullptr) {
    CustomDebug::Error(Name() + ": no manager kind has the skill " + ManagerSkillName(saved->skill) +
                           "; the seat stays empty", LogColor::Red, LogType_::Gameplay);
    return;
  }
  auto manager = std::make_shared<corvanta::ManagerEntity>(*type);
  manager->endOfSkillTime = saved->endOfSkillTime;
  manager->isWork = saved->isWork;
  manager->SetLevel(saved->level);
  manager->CheckWorkState();
  // Seated like any other manager, so the workers start, the view is refreshed and the string is
  // written again.
  SetManagerEntity(std::move(manager));
}

const ManagerEntityType* BaseManager::FindType(ManagerSkill skill) const {
  // When the panel exists, its list alone decides: a kind missing there gives null, without a look
  // at the default kinds.
  if (ManagersController* managers = ManagersController::Instance()) {
    for (const ManagerEntityType* type : managers->managerTypes)
      if (type != nullptr && type->type == skill) return type;
    return nullptr;
  }
  // A scene without the manager panel still restores its seats from the game's own kinds.
  for (const ManagerEntityType& type : *ManagerEntityTypeLoader::Default())
    if (type.type == skill) return &type;
  return nullptr;
}

void BaseManager::OnApplicationPause(bool paused) {
  if (!paused) {
    // Must come before the regular check, which would start the recharge from now and lose the
    // time already spent away.
    OfflineExpiryCheck();
    CheckSkillAvailability();
  }
}

void BaseManager::OnDestroy() {
  // The listeners hold `this`, and the button may outlive this component.
  if (skillActivateButton != nullptr) skillActivateButton->RemoveAllListeners();
}

void BaseManager::OnMouseUpAsButton() {
  // A click meant for an open panel or other interface element must not also open this seat.
  if (GameServices::Current().isAnyUiOrPanel()) return;
  ManagersController* managers = ManagersController::Instance();
  if (managers == nullptr || !managers->IsManagerCanClick) return;
  managers->OpenManagerPanel(*this);
}

void BaseManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  const ManagerEntityPtr manager = ManagerEntity();
  sink.Set("hasManager", manager != nullptr);
  sink.Set("skill", ManagerSkillName(SkillType()));
  sink.Set("level", ManagerLevel());
  sink.Set("isWork", manager != nullptr && manager->isWork);
  sink.Set("endOfSkillTime", manager != nullptr ? manager->endOfSkillTime.ToString() : std::string());
  sink.Set("skillUseAvailable", SkillUseAvailable());
  sink.Set("saveString", manager != nullptr ? ManagerSaveString::Format(*manager) : std::string());
  sink.Set("ready", Ready);
  // The income of a one-second span is the rate per second; it is 0 for an empty seat.
  sink.Set("incomePerSecond", CurrencyPerSecondByTime(TimeSpan::FromSeconds(1)));
}

}  // namespace corvanta
