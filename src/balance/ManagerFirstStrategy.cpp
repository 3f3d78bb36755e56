/*
 * Run looks at the factory about once per game second until the player is finished. Each look
 * tidies and spends, while hiring, merging and skills wait for the due times kept in the Rhythm.
 */
#include "balance/ManagerFirstStrategy.h"

#include <algorithm>

#include "balance/LabPlayer.h"

namespace corvanta {

void ManagerFirstStrategy::Look(LabPlayer& player, Rhythm& rhythm) {
  player.Tidy();
  const double now = player.Now();
  if (now >= rhythm.nextHire) {
    player.HireManagers(true);
    rhythm.nextHire = now + 5;
  }
  if (now >= rhythm.nextMerge) {
    player.MergeManagers();
    rhythm.nextMerge = now + 30;
  }
  if (now >= rhythm.nextSkills) {
    player.UseSkills();
    rhythm.nextSkills = now + 5;
  }
  player.SpendGreedily();
}

void ManagerFirstStrategy::Run(LabPlayer& player, double span) {
  constexpr double LookEvery = 1.0;
  Rhythm rhythm;
  while (!player.Finished(span)) {
    Look(player, rhythm);
    // The last step shrinks to the time left: at 9.6 of 10 seconds it asks for 0.4.
    player.Play(std::min(LookEvery, std::max(0.0, span - player.Now())));
  }
}

}  // namespace corvanta
