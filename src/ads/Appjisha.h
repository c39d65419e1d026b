#pragma once
// The own-apps wall: the maker's page of its other apps over the whole
// visible area, with a background, a title and a close button. It loads at
// its first opening and keeps a loading sign until the page is there or the
// player closes it; a good page is shown again, unreloaded, at every opening.
#include <memory>

#include "ads/AdAppJisha.h"
#include "ads/AdOverlayPage.h"
#include "platform/clip/clip_contract.h"
#include "platform/display/movie_clip.h"

class AdManager;

class Appjisha final : public platform::MovieClip, public AdOverlayHost {
 public:
  static constexpr const char* SYMBOL = "Appjisha";
  static constexpr int PAGE_WIDTH = 620;
  enum Stat { NEW = 0, SHOWN = 2, FAILED = 9 };

  Appjisha(AdManager& adManager, std::shared_ptr<platform::DisplayObject> haikei,
           std::shared_ptr<platform::DisplayObject> close_btn, std::shared_ptr<platform::DisplayObject> title);

  void _start();
  void call_stop(bool flg);

  static platform::ClipContract contract();

  std::unique_ptr<AdAppJisha> adZengamen;
  int stat = NEW;
  int displayWidth = 640;
  int displaynHeight = 960;

  void _complete() override;
  void _error() override;

 private:
  void layOut();
  void park();

  AdManager& m_adManager;
};
