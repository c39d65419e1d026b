#pragma once
// The office floor of the day scene: the door, the six seats with their
// approach points, the routes between them, the pool of customer figures,
// letting one in every 45 ticks, moving the longest waiting one up to the
// counter, and the depth sort of everything that walks or stands. It is the
// host the figures ask; what reaches the counter is handed on to the scene.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "day/CharactorHost.h"

class Auto_Door;
class CharData;
class Main;
struct DayLedger;
namespace platform {
class BitmapData;
class Container;
class DisplayObject;
}  // namespace platform

class OfficeFloor : public CharactorHost {
 public:
  static constexpr int CHAR_LIMIT = 10;
  static constexpr int SPAWN_SPAN = 45;
  static constexpr int SEATS = 6;

  // What the floor hands on: a figure at the counter seat, a claimer at the door, and a figure sent
  // to the counter that has the last stretch to walk (some 30 to 60 frames).
  struct Listener {
    std::function<void(Charactor&)> toArriveFront;
    std::function<void()> commingClaimer;
    std::function<void(Charactor&)> nearsFront;
  };

  // Finds the door, seats and points among the scene's drawn children.
  OfficeFloor(platform::Container& view, DayLedger& ledger, Main& main, Listener listener);
  ~OfficeFloor() override;
  OfficeFloor(const OfficeFloor&) = delete;
  OfficeFloor& operator=(const OfficeFloor&) = delete;

  // The area's customers, placed just below the tree so the front layers cover them.
  void populate(int stageNo);
  // Starts decoding the pictures populate() and dress() will show, while the loading cover is up.
  static void preload(Main& main, int stageNo);
  // Takes every figure off the floor.
  void clear();
  // The area's chairs, desk, floor, wall and cover; undress() empties their holders.
  void dress(int stageNo);
  void undress();

  // One tick of the open office: the door, moving up, letting in, the figures.
  void openLoop();
  void doorLoop();
  void depthSort();
  // Joins the depth sort (the press visitor); once per object.
  void addToSort(platform::DisplayObject* o);
  void stopFigures();
  void setQuickMode(bool quick);

  platform::DisplayObject* getKuuseki();
  std::deque<platform::DisplayObject*> getRoute(platform::DisplayObject* start, platform::DisplayObject* goal);
  void call_front_loop();
  void spawn_step();
  // Places a figure at the counter's approach point and sends it out.
  void sendHome(Charactor& charactor);
  // A figure of the floor for someone not of the pool (the press), placed below the tree.
  std::shared_ptr<Charactor> addVisitor(std::shared_ptr<CharData> data);

  // For the figures.
  bool isDoorOpen() const override;
  void open_door() override;
  platform::DisplayObject* getNearChair(const platform::DisplayObject* approach) const override;
  void removeAtSeat(const platform::DisplayObject* seat) override;
  platform::DisplayObject* counterSeat() const override { return sit_p[0]; }
  void toArriveFront(Charactor& charactor) override;
  void commingClaimer() override;

  const std::vector<std::shared_ptr<Charactor>>& charactors() const { return charactorList; }
  Auto_Door* door() const { return _door; }
  platform::DisplayObject* point(std::string_view name) const;

  std::array<int, SEATS> chairs_stats{};
  int delay_cnt = 0;

 private:
  platform::DisplayObject* entrance() const;
  void setPicture(const char* holder, std::shared_ptr<const platform::BitmapData> data, bool centre, double px = 0,
                  double py = 0);
  int insertIndex(int belowTree) const;
  void sentToFront(Charactor& c);
  void watchComingToFront();

  platform::Container& m_view;
  DayLedger& m_ledger;
  Main& m_main;
  Listener m_listener;
  Auto_Door* _door = nullptr;
  std::array<platform::DisplayObject*, SEATS> chair_p{};  // approach points
  std::array<platform::DisplayObject*, SEATS> sit_p{};    // seat markers
  std::array<platform::DisplayObject*, SEATS> chairs{};   // chair holders, seat order
  platform::DisplayObject* out_start[2]{};
  std::vector<std::shared_ptr<Charactor>> charactorList;
  std::vector<platform::DisplayObject*> sortList;
  // Sent to the counter and not yet told on as near it; one of charactorList.
  Charactor* m_comingToFront = nullptr;
};
