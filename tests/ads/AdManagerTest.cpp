#include <gtest/gtest.h>

#include "ads/AdManager.h"

TEST(AdManager, WithoutPagesNothingShowsAndTheSlotsKeepTheirState) {
  AdManager ads;
  EXPECT_FALSE(ads._start_interAdMC()) << "no interstitial built";
  EXPECT_FALSE(ads.sinsaCheck()) << "no footer built";
  auto footer = ads.addFotter(720);
  auto rect = ads.addRectangle(450);
  auto wide = ads.addNativeWide(150);
  EXPECT_EQ(footer->width, 720);
  EXPECT_EQ(footer->height, 100);
  EXPECT_EQ(rect->height, 375);
  EXPECT_EQ(wide->height, 90);
  EXPECT_EQ(ads.adArr.size(), 3u);

  rect->_start_no_reload();
  ads._adChudanAll();
  EXPECT_EQ(rect->chudanFlg, 1);
  EXPECT_EQ(footer->chudanFlg, 0) << "a slot never started is only hidden";
  ads._adActiveAll();
  EXPECT_EQ(rect->chudanFlg, 0);
  EXPECT_EQ(rect->start_reload_flg, 0);
  ads._adStopAll();
  EXPECT_EQ(rect->StartFlg, 0);
  EXPECT_FALSE(rect->is_start());
  EXPECT_FALSE(ads.sinsaCheck());

  ads.useInterAdMC();
  EXPECT_FALSE(ads._start_interAdMC());
  EXPECT_FALSE(ads._is_disp_interAdMC());
}

TEST(InterAdMC, SwitchesAndCounters) {
  InterAdMC inter;
  EXPECT_TRUE(inter.getSceneChangeOn());
  inter.setSceneChangeDispCnt(7);
  inter.setSceneChangeDispSec(120);
  inter.setHouchiDispSec(120, 24);
  EXPECT_EQ(inter.kirikaeCntMax, 7);
  EXPECT_EQ(inter.dispSec, 120);
  EXPECT_EQ(inter.houchiFPSCntMax, 2880);
  inter.interAdCntAdd();
  inter.interAdCntAdd();
  EXPECT_EQ(inter.kirikaeCntNow, 2);
  inter.setSceneChangeOn(false);
  EXPECT_EQ(inter.kirikaeCntNow, 0);
  EXPECT_FALSE(inter.getSceneChangeOn());
  inter.setHouchiOn(false);
  inter.setChudanFukkiOn(false);
  EXPECT_FALSE(inter.getHouchiOn());
  EXPECT_FALSE(inter.getChudanFukkiOn());
}
