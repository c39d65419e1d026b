#pragma once
// What the shop story call asks of the hub.
class StoryHost {
 public:
  virtual ~StoryHost() = default;
  // The story was read to its end and closed.
  virtual void notify_CloseStoryPop(bool highMode) = 0;
};
