#pragma once
// What a customer figure asks of the office it walks through.
namespace platform {
class DisplayObject;
}
class Charactor;

class CharactorHost {
 public:
  virtual ~CharactorHost() = default;
  virtual bool isDoorOpen() const = 0;
  virtual void open_door() = 0;
  // The seat marker of a seat's approach point; nullptr for any other point.
  virtual platform::DisplayObject* getNearChair(const platform::DisplayObject* approach) const = 0;
  virtual void removeAtSeat(const platform::DisplayObject* seat) = 0;
  virtual platform::DisplayObject* counterSeat() const = 0;  // sit_0
  virtual void toArriveFront(Charactor& charactor) = 0;
  virtual void commingClaimer() = 0;
};
