/*
 * Sets up the column of holders and decides which line is shown as bought, which is offered next
 * and which stays hidden. Start gives every holder its stats and number and passes purchases on
 * through OnLineBuyEvent; RefreshLines then reads the levels and activates the slots. The other
 * methods answer questions about the bought lines, reset them for a new start, or move the camera.
 * Positions in lines count from 0, while line numbers count from 1.
 */
#include "core/LinesManager.h"

#include "core/BaseStats.h"
#include "core/GameServices.h"
#include "core/LineController.h"
#include "core/LineHolder.h"
#include "core/ResourcesSilo.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace corvanta {

void LinesManager::Start() {
  lineBuyConnections_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineHolder* holder = lines[i];
    if (holder == nullptr) continue;
    // A column longer than its stats list is allowed; the extra lines are set up without stats.
    const BaseStats* stats = i < linesStats.size() ? linesStats[i] : nullptr;
    holder->SetupLine(stats, lineView, static_cast<int>(i) + 1, this);
    if (holder->line != nullptr) {
      lineBuyConnections_.push_back(holder->line->OnLineBuyEvent.Subscribe([this, holder](int lineIndex) {
        // The camera rises to the new floor, bringing the next one to buy into view.
        GameServices::Current().cameraMoveUpTo(holder->GetTransform().Position().y);
        OnLineBuyEvent.Raise(lineIndex);
      }));
    }
    holder->Object().SetActive(true);
  }
  // Runs after the loop because ActivateLine depends on the line number and lock that SetupLine
  // has just set.
  RefreshLines();
}

// Length of the unbroken run of bought lines from the bottom: levels 3, 1, 0, 2 give 2.
int LinesManager::GetMaxLineIndex() const {
  int count = 0;
  for (const LineHolder* holder : lines) {
    if (holder == nullptr || holder->LineLevel() < 1) break;
    ++count;
  }
  return count;
}

// Counts bought lines and skips gaps, so levels 3, 1, 0, 2 give 3. The count equals the number of
// the last bought line as long as lines are bought in order.
int LinesManager::GetLastLineBuyIndex() const {
  int count = 0;
  int highest = 0;
  for (const LineHolder* holder : lines) {
    if (holder == nullptr || !holder->Active()) continue;
    if (holder->lineIndex > highest) {
      highest = holder->lineIndex;
      ++count;
    }
  }
  return count;
}

double LinesManager::GetLasLineCurrentCashIncome() const {
  const int last = GetLastLineBuyIndex();
  if (last < 1 || static_cast<std::size_t>(last) > lines.size()) return 0;
  const LineHolder* holder = lines[static_cast<std::size_t>(last) - 1];
  const BaseStats* stats = static_cast<std::size_t>(last) <= linesStats.size() ? linesStats[static_cast<std::size_t>(last) - 1] : nullptr;
  if (holder == nullptr || stats == nullptr) return 0;
  const int level = holder->LineLevel();
  // Row k belongs to level k + 1, so level 4 reads row 3. Level 0 or a level past the table gives
  // 0.
  if (level < 1 || static_cast<std::size_t>(level) > stats->lineStats.size()) return 0;
  return stats->lineStats[static_cast<std::size_t>(level) - 1].income;
}

std::vector<ResourcesSilo*> LinesManager::ResLiftPositions() const {
  std::vector<ResourcesSilo*> silos;
  silos.reserve(lines.size());
  // Missing holders stay in the list as null, so that a silo's position still matches its line's.
  for (const LineHolder* holder : lines) silos.push_back(holder != nullptr ? holder->GetResourcesSilo() : nullptr);
  return silos;
}

void LinesManager::RefreshLines() {
  activeLinesCount = 0;
  // Position of the last bought line so far. Starting at -1 makes position 0 the one on offer when
  // nothing is bought. With levels 2, 1, 0, 0 it ends at 1: position 2 is offered and position 3
  // stays hidden.
  int last = -1;
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    LineHolder* holder = lines[static_cast<std::size_t>(i)];
    if (holder == nullptr) continue;
    if (holder->LineLevel() >= 1) {
      ++activeLinesCount;
      holder->ActivateLine(true, false);
      // Among bought lines, only the topmost slot of the column carries the arrow.
      holder->SetMoveArrowEnable(i == count - 1);
      // From the fifth line on, the jump button is switched on; nothing here switches it off
      // again.
      if (i > 3 && goToLastActiveLineButton != nullptr && !goToLastActiveLineButton->ActiveSelf())
        goToLastActiveLineButton->SetActive(true);
      last = i;
    } else if (i == last + 1) {
      holder->ActivateLine(false, false);
      if (i >= 5) holder->SetMoveArrowEnable(true);
    } else {
      // With hidePipe set, ActivateLine returns at once, so this leaves the slot's look unchanged.
      holder->ActivateLine(false, true);
      holder->SetMoveArrowEnable(false);
    }
  }
  isLinesReady = true;
}

void LinesManager::ResetAllLinesWithout(int withoutCount) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    if (LineHolder* holder = lines[static_cast<std::size_t>(i)]) holder->ResetLine(i < withoutCount ? 1 : 0);
  }
}

void LinesManager::RestoreBlocks() {
  for (std::size_t position : {5u, 10u, 15u, 20u, 25u}) {
    if (position < lines.size() && lines[position] != nullptr) lines[position]->RestoreBlock();
  }
}

void LinesManager::LineBlockDisabled(int lineIndex) { OnLineBlockDisableEvent.Raise(static_cast<double>(lineIndex)); }

Transform* LinesManager::TopLinePosition() const {
  // Relies on the count from the last RefreshLines, so a purchase shows here only after the next
  // refresh.
  const int position = activeLinesCount - 1;
  if (position < 0 || static_cast<std::size_t>(position) >= lines.size() || lines[static_cast<std::size_t>(position)] == nullptr)
    return nullptr;
  return &lines[static_cast<std::size_t>(position)]->GetTransform();
}

void LinesManager::MoveToLastLine() {
  if (Transform* top = TopLinePosition()) GameServices::Current().cameraMoveUpTo(top->Position().y);
}

void LinesManager::MoveToShopLine() { GameServices::Current().cameraMoveDown(); }

void LinesManager::GoToLastActiveLine() {
  // Counts the bought lines afresh, so unlike MoveToLastLine it does not depend on a recent
  // RefreshLines.
  const int position = GetLastLineBuyIndex() - 1;
  if (position < 0 || static_cast<std::size_t>(position) >= lines.size() || lines[static_cast<std::size_t>(position)] == nullptr)
    return;
  GameServices::Current().cameraMoveUpTo(lines[static_cast<std::size_t>(position)]->GetTransform().Position().y);
}

void LinesManager::GoToBottom() { GameServices::Current().cameraMoveDown(); }

void LinesManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("isLinesReady", isLinesReady);
  sink.Set("activeLinesCount", activeLinesCount);
  sink.Set("maxLineIndex", GetMaxLineIndex());
  sink.Set("lines", lines.size());
}

}  // namespace corvanta
