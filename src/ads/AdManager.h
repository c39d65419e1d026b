#pragma once
// Owner of the ad layer: the exception list, the slots, the interstitial and
// the two own overlays (full-screen ad, own-apps wall), which exclude each
// other and keep the slots hidden while one of them shows.
#include <memory>
#include <string>
#include <vector>

#include "ads/Ad.h"
#include "ads/InterAdMC.h"
#include "platform/net/http_client.h"
#include "platform/store/store.h"
#include "platform/web/web_view.h"

class AD_NG;
class Appjisha;
class Main;
class Zengamen;

// What the ad layer talks to; anything left out comes from Main's runtime.
struct AdServices {
  platform::WebViewFactory* webViews = nullptr;
  platform::HttpClient* http = nullptr;
  std::shared_ptr<platform::Store> ngStore;
};

class AdManager {
 public:
  static constexpr int reload_sec = 60;

  // A bare root's ad layer: no service host, so nothing is ever fetched.
  AdManager();
  AdManager(Main& main, std::string domain, int appID, std::string appPrefix, std::string vNo,
            AdServices services = {});
  ~AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  void useJishaZengamen();
  void useJishaWall(std::shared_ptr<platform::DisplayObject> haikei, std::shared_ptr<platform::DisplayObject> colse_btn,
                    std::shared_ptr<platform::DisplayObject> title);
  void useInterAdMC();

  // 0 takes Main's visible size.
  std::shared_ptr<Ad> addFotter(int displayWidth = 0, int displaynHeight = 0);
  std::shared_ptr<Ad> addRectangle(int width = 600);
  std::shared_ptr<Ad> addInFeed(int all_width = 420, int icon_width = 100, const std::string& bgcolor = "FFFFFF",
                                const std::string& textcolor = "000000");
  std::shared_ptr<Ad> addNativeWide(int width = 150, const std::string& bgcolor = "000000",
                                    const std::string& textcolor = "FFFFFF");

  bool _is_disp_jishaZengamen() const;
  void _start_jishaZengamen();
  void _stop_jishaZengamen();
  bool _is_disp_jishaWall() const;
  void _start_jishaWall();
  void _stop_jishaWall();
  bool _is_disp_interAdMC() const;
  // Whether an interstitial shows afterwards.
  bool _start_interAdMC();
  void _stop_interAdMC();

  void _adChudanAll();
  void _adActiveAll();
  void _adStopAll();

  // Opens for good once the footer has loaded a good page.
  bool sinsaCheck();

  // A plain http address on the service host; "" when there is no host.
  std::string pageUrl(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query) const;
  std::string adPageUrl(const std::string& pageName,
                        const std::vector<std::pair<std::string, std::string>>& keys) const;
  const std::string& domain() const { return m_domain; }
  int appID() const { return m_appID; }
  const std::string& vNo() const { return m_vNo; }
  Main* main() const { return m_main; }
  platform::WebViewFactory& webViews() const { return *m_views; }

  std::unique_ptr<AD_NG> adNG;
  std::shared_ptr<Zengamen> jishaZengamen;
  std::shared_ptr<Appjisha> jishaWall;
  std::shared_ptr<InterAdMC> interAdMC;
  int zengamenCnt = 0;
  std::vector<std::shared_ptr<Ad>> adArr;

 private:
  std::shared_ptr<Ad> add(const std::string& url, int width, int height);

  Main* m_main = nullptr;
  std::string m_domain;
  int m_appID = 88;
  std::string m_appPrefix = "kanom";
  std::string m_vNo = "1.3.0";
  std::unique_ptr<platform::WebViewFactory> m_ownViews;
  platform::WebViewFactory* m_views = nullptr;
  int checkOKFlg = 0;
  std::size_t sinsaAdNo = 0;
};
