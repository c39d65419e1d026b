#include "ads/AdManager.h"

std::shared_ptr<Ad> AdManager::add(int width, int height) {
  auto ad = std::make_shared<Ad>(width, height);
  adArr.push_back(ad);
  return ad;
}

std::shared_ptr<Ad> AdManager::addFotter(int displayWidth) {
  sinsaAdNo = adArr.size();
  return add(displayWidth, 100);
}

std::shared_ptr<Ad> AdManager::addRectangle(int width) { return add(width, 500 * width / 600); }

std::shared_ptr<Ad> AdManager::addInFeed(int all_width, int icon_width) { return add(all_width, icon_width); }

std::shared_ptr<Ad> AdManager::addNativeWide(int width) { return add(width, 90 * width / 150); }

bool AdManager::_start_interAdMC() {
  if (!interAdMC) return false;
  bool shown = interAdMC->_start();
  if (shown) {
    _stop_jishaWall();
    _stop_jishaZengamen();
  }
  return shown;
}

void AdManager::_stop_interAdMC() {
  if (_is_disp_interAdMC()) interAdMC->_stop();
}

void AdManager::_adChudanAll() {
  for (auto& ad : adArr) ad->_chudan();
}

void AdManager::_adActiveAll() {
  for (auto& ad : adArr) ad->_onActive();
}

void AdManager::_adStopAll() {
  for (auto& ad : adArr) ad->_stop();
}

bool AdManager::sinsaCheck() {
  if (checkOKFlg) return true;
  if (sinsaAdNo < adArr.size() && adArr[sinsaAdNo]->is_conmplete()) checkOKFlg = 1;
  return checkOKFlg == 1;
}
