#pragma once
// The scene's way to the three remote links (privacy policy, terms of use, support address): one
// per game (a second copy removes its object), kept across scene loads. Each read returns the
// component's own copy, or, while that is empty, asks the remote settings again.

#include <string>

#include "engine/Component.h"

namespace corvanta {

class RSManager : public Component {
 public:
  static RSManager* Instance();

  std::string privacyUrl;
  std::string termsUrl;
  std::string feedbackEmail;

  const std::string& GetFeedbackEmail();
  const std::string& GetPrivacy();
  const std::string& GetTerms();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool isDuplicate_ = false;
};

}  // namespace corvanta
