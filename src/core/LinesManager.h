#pragma once
// The column of production lines: lays out which slot shows what (bought line, next line to buy,
// block panel), re-raises line purchases, and answers questions about the bought lines.

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class BaseStats;
class GameManager;
class LineController;
class LineHolder;
class ResourcesSilo;
class SceneObject;
class Transform;
struct LineView;

class LinesManager : public Component {
 public:
  // ---- Scene references ----
  std::vector<LineHolder*> lines;                // holders, line 1 first
  std::vector<LineController*> lineControllers;  // controllers, line 1 first
  std::vector<const BaseStats*> linesStats;      // one balance asset per line
  GameManager* gm = nullptr;
  const LineView* lineView = nullptr;
  SceneObject* goToLastActiveLineButton = nullptr;

  // ---- State ----
  bool isLinesReady = false;
  int activeLinesCount = 0;

  Event<int> OnLineBuyEvent;             // line index
  Event<double> OnLineBlockDisableEvent;  // line index

  // Holders from line 1 whose level is 1 or more, up to the first that is not.
  int GetMaxLineIndex() const;
  // Bought holders counted with a running maximum of line numbers (the bought lines, bought in order).
  int GetLastLineBuyIndex() const;
  // Income of the balance row at the current level of the last bought line.
  double GetLasLineCurrentCashIncome() const;
  // The lift's stops: every holder's silo, line 1 first.
  std::vector<ResourcesSilo*> ResLiftPositions() const;
  int ActiveLinesCount() const { return activeLinesCount; }
  bool IsManagersReady() const { return isLinesReady; }
  const std::vector<LineController*>& Lines() const { return lineControllers; }
  const std::vector<LineHolder*>& LinesHolders() const { return lines; }

  void RefreshLines();
  void ResetAllLinesWithout(int withoutCount);
  void RestoreBlocks();
  void LineBlockDisabled(int lineIndex);

  // Camera helpers.
  void MoveToLastLine();
  Transform* TopLinePosition() const;
  void MoveToShopLine();
  void GoToLastActiveLine();
  void GoToBottom();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;

 private:
  std::vector<Connection> lineBuyConnections_;
};

}  // namespace corvanta
