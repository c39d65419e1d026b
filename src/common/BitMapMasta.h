#pragma once
// The one cache of the pictures that screens pick by number. Each is loaded
// on its first request and then shared, the same object for every caller,
// for the app's whole life. Numbers outside a getter's range are clamped.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/bitmap.h"

class BitMapMasta {
 public:
  using Image = std::shared_ptr<const platform::BitmapData>;
  // Frame 1 first.
  using WalkImages = std::array<Image, 2>;

  static constexpr int kSkins = 30;
  static constexpr int kAreas = 8;
  static constexpr int kBukkenSlots = 11;  // property index 0..10
  static constexpr int kNews = 2;

  static BitMapMasta& getInstance();

  // Decoding starts in the background for what a getter will soon ask for:
  // a figure's walking, seated and leaving pictures; an area's office.
  void preloadFigure(int skinNo);
  // Forgets a figure preloaded but not used (still decoding or decoded, not yet asked for).
  void dropFigurePreload(int skinNo);
  void preloadOffice(int area);
  // Decoding starts for the portraits a customer walking to the counter will show there: the talk's and
  // the one a sale brings, or a claimer's angry one (again, for one shown before whose pixels were given
  // back). The last customer's unused ones are forgotten, so at most two customers' portraits wait decoded.
  void preloadPortraits(int skinNo, bool angry);
  void dropPortraitPreloads();
  // The newspaper a hub opens with: it decodes while the hub is built under the loading cover.
  void preloadNews(int skinNo);
  void dropNewsPreload(int skinNo);

  WalkImages getMiniFrontWalkImg(int skinNo);
  WalkImages getMiniBackWalkImg(int skinNo);
  Image getSitImg(int skinNo);
  Image getAwayImg(int skinNo);
  Image getRealNormalImg(int charNo);
  Image getRealYouLoseImg(int charNo);
  Image getRealYouWinImg(int charNo);
  // A claimer's face: the portrait's angry mood.
  Image getRealAngryImg(int charNo);
  Image getPhotoImg(int skinNo);

  Image getShopImg(int skinNo);
  Image getBuildingImg(int skinNo);
  Image getBgImg(int skinNo);
  Image getChairImg(int skinNo);
  Image getDeskImg(int skinNo);
  Image getWallImg(int skinNo);
  Image getCoverImg(int skinNo);
  Image getOfficeThumbImg(int skinNo);

  // Only the area is clamped; an index outside 0..10 is a content error and
  // gives the placeholder with a log line.
  Image getBukkenThumbImg(int stageNo, int dataIndex);

  Image getNewsImg(int skinNo);

  // Every bitmap name the game asks for (for the content check).
  static std::vector<std::string> allNames();

  BitMapMasta(const BitMapMasta&) = delete;
  BitMapMasta& operator=(const BitMapMasta&) = delete;

 private:
  // One numbered picture family: "<prefix><n><suffix>".
  struct Family {
    std::string prefix;
    std::string suffix;
    int count;
    std::vector<Image> slots;

    Family(std::string p, std::string s, int n) : prefix(std::move(p)), suffix(std::move(s)), count(n), slots(n) {}
    std::string name(int n) const { return prefix + std::to_string(n) + suffix; }
    Image& get(int n);
    void preload(int n);
    void dropPreload(int n);
    // The same for a picture that may be held already, its pixels given back after upload.
    void preloadShown(int n);
    void dropShownPreload(int n);
  };

  BitMapMasta();
  std::vector<Family*> families();
  std::array<Family*, 6> figureFamilies();

  Family m_frontWalk1{"C_", "_F_1", kSkins}, m_frontWalk2{"C_", "_F_2", kSkins};
  Family m_backWalk1{"C_", "_B_1", kSkins}, m_backWalk2{"C_", "_B_2", kSkins};
  Family m_sit{"C_", "_S", kSkins}, m_away{"C_", "_A", kSkins};
  Family m_realNormal{"R_", "_1", kSkins}, m_realLose{"R_", "_2", kSkins}, m_realWin{"R_", "_3", kSkins},
      m_realAngry{"R_", "_4", kSkins};
  Family m_photo{"Photo_", "", kSkins};
  Family m_shop{"ShopImg_", "", kAreas}, m_building{"Build_", "", kAreas}, m_bg{"Bg_", "", kAreas};
  Family m_chair{"Chair_", "", kAreas}, m_desk{"Desk_", "", kAreas}, m_wall{"Wall_", "", kAreas};
  Family m_cover{"Cover_", "", kAreas}, m_office{"Office_", "", kAreas};
  Family m_news{"News_", "", kNews};
  // [area - 1][index]
  std::array<std::array<Image, kBukkenSlots>, kAreas> m_bukken;
  std::vector<std::pair<Family*, int>> m_portraitPreloads;
};
