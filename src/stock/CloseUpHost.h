#pragma once
// What the property close-up asks of the screen it opens over.
class CloseUpHost {
 public:
  // The count line under the card.
  enum class Count { HeldStock, Contracts, None };

  virtual ~CloseUpHost() = default;
  virtual Count closeupCount() const = 0;
  // The card has closed.
  virtual void notify_closeupEnd() = 0;
};
