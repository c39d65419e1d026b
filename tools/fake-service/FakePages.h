#pragma once
// What the loopback service answers with: pages, their style sheet, drawn
// pictures, the exception list.
#include <map>
#include <string>

namespace fake_service {

using Query = std::map<std::string, std::string>;

class FakePages {
 public:
  // One ad page; kind is the page name ("fotter", "600_500", "feed", "300_180").
  static std::string adPage(const std::string& kind, const Query& q);
  static std::string fullScreenAd();
  static std::string appsWall(const Query& q);
  static std::string errorPage();
  static std::string untitledPage();
  static std::string styleSheet();
  // A PNG banner of the given size in design units; style picks its look.
  static std::string banner(int width, int height, int style);
  static std::string exceptionList();
};

}  // namespace fake_service
