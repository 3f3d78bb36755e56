/*
 * Keeps one consent component alive across scene loads, applies the stored analytics choice to the
 * social sign-in and opens the dialogs. Awake decides which component is the registered one; only
 * that one goes on to apply the choice and show the agreement, while a later copy just marks
 * itself for Start to destroy.
 */
#include "persistence/VaroGDPR.h"

#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "persistence/GDPRData.h"
#include "platform/SocialSignIn.h"

namespace corvanta {

namespace {
struct VaroGDPRStatics {
  VaroGDPR* instance = nullptr;
};
VaroGDPRStatics& Statics() { return Runtime::Current().State<VaroGDPRStatics>(); }
}  // namespace

VaroGDPR* VaroGDPR::Instance() { return Statics().instance; }

void VaroGDPR::Awake() {
  VaroGDPRStatics& statics = Statics();
  if (statics.instance != nullptr && statics.instance != this) {
    isDuplicate_ = true;
    return;
  }
  statics.instance = this;
  DontDestroyOnLoad(Object());
  // The player's choice holds from the start of every run, not only once it is switched.
  const bool analytics = !GDPRData::GetBool(GDPRData::FacebookDisabled);
  // FacebookDisabled is stored as a refusal, so it is inverted: false turns both switches on.
  CurrentSocialSignIn().SetAutoLogAppEventsEnabled(analytics);
  CurrentSocialSignIn().SetAdvertiserIDCollectionEnabled(analytics);
  if (Reset || !GDPRData::GetBool(GDPRData::PolicyAgreement)) agreement_ = Show(0);
}

void VaroGDPR::Start() {
  // The copy goes at the end of its first frame, having shown nothing.
  if (isDuplicate_) Destroy(Object());
}

void VaroGDPR::OnDestroy() {
  // A copy being destroyed must leave the pointer to the first component alone.
  if (Statics().instance == this) Statics().instance = nullptr;
}

SceneObject* VaroGDPR::Show(int child) {
  if (!dialogs) return nullptr;
  SceneObject& root = Instantiate(dialogs, &Object());
  const auto& children = root.Children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == child);
  return &root;
}

void VaroGDPR::OpenDataSettings() { Show(1); }

bool VaroGDPR::AgreementShown() const {
  if (agreement_ == nullptr) return false;
  // agreement_ is looked for among the object's present children before it is used, because it may
  // point at a dialog already destroyed; only a pointer found there is dereferenced.
  for (SceneObject* child : Object().Children())
    if (child == agreement_) return agreement_->ActiveInHierarchy() && !agreement_->IsDestroyRequested();
  return false;
}

void VaroGDPR::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("agreementShown", AgreementShown());
  sink.Set("policyAgreement", GDPRData::GetBool(GDPRData::PolicyAgreement));
  sink.Set("facebookDisabled", GDPRData::GetBool(GDPRData::FacebookDisabled));
}

}  // namespace corvanta
