// The repayment office played by taps: the boss's periods, the refusal, the
// payment with its save, the unlock notice, and leaving.
#include "frame/ScreensFixture.h"
#include "common/Utility.h"
#include "hensai/HensaiScene.h"
#include "platform/clip/clip_contract.h"

namespace {

// Drives the scene through taps on named clips and reads back its texts, sounds and state. Tests
// start with open(), which sets `scene`; talk() and line() work on that pointer, so it must be set
// before they are called.
class HensaiSceneTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    registerScene<HensaiScene>("HensaiScene");
  }
  // Money and step are saved before the scene opens, so it starts from them. It opens over the
  // hub, which is what leaving returns to, and the sounds of getting there are cleared so that a
  // test hears its own taps.
  HensaiScene* open(double money, int step) {
    savedata->setMoney(money);
    savedata->setDebtStep(step);
    savedata->_save();
    scene = openOverHub<HensaiScene>("HensaiScene");
    sounds.clear();
    return scene;
  }
  void talk() { tap(scene, "talkBox.naiyou_txt"); }
  std::string line() { return textOf(scene, "talkBox.naiyou_txt"); }
  bool backOnHub() { return waitStarted("StandbyScene"); }
  HensaiScene* scene = nullptr;
};

TEST_F(HensaiSceneTest, DrawnContentFitsTheContracts) {
  for (const auto& c : HensaiScene::contracts())
    EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), c), std::vector<std::string>{}) << c.symbol;
}

TEST_F(HensaiSceneTest, DecliningLeavesEverythingAsItWas) {
  // 5000 covers the first installment of 1817, so the refusal here is the player's choice and not
  // a lack of money.
  open(5000, 0);
  EXPECT_EQ(textOf(scene, "talkBox.name_txt"), "社長");
  EXPECT_EQ(line(), "おう、金は貯まったのか？");
  EXPECT_FALSE(shows(scene, "interfaceBox"));
  EXPECT_EQ(textOf(scene, "hensaigakuMC.debt_txt"), Utility::converFixYenString(1e9) + "円");
  talk();
  EXPECT_TRUE(shows(scene, "interfaceBox"));
  EXPECT_NE(textOf(scene, "interfaceBox.notice_txt").find(Utility::converFixYenString(1817) + "円"), std::string::npos);
  talk();  // the question waits for its answer
  EXPECT_EQ(scene->state()._period, HensaiTalk::QUESTION);
  tap(scene, "interfaceBox.no_btn");
  EXPECT_EQ(line(), "そうか・・・・");
  EXPECT_EQ(sounds.back(), "ng");
  talk();
  EXPECT_EQ(sounds.back(), "click");
  ASSERT_TRUE(backOnHub());
  // A new Savedata reads the store again, so values held in the scene's own Savedata can't hide a
  // change.
  Savedata fromDisk(store, *pro);
  EXPECT_EQ(fromDisk.getMoney(), 5000);
  EXPECT_EQ(fromDisk.getDebtStep(), 0);
}

TEST_F(HensaiSceneTest, MoneyShortOfTheInstallmentIsRefused) {
  // One short of the 1817 due at step 0.
  open(1816, 0);
  talk();
  tap(scene, "interfaceBox.yes_btn");
  EXPECT_EQ(line(), "嘘つく暇があるなら働きやがれ！！");
  EXPECT_EQ(sounds.back(), "ng");
  EXPECT_EQ(savedata->getMoney(), 1816);
  EXPECT_EQ(savedata->getDebtStep(), 0);
  talk();
  ASSERT_TRUE(backOnHub());
}

TEST_F(HensaiSceneTest, ExactMoneyPaysOnceAndSaves) {
  open(1817, 0);
  talk();
  tap(scene, "interfaceBox.yes_btn");
  EXPECT_EQ(line(), "また次も頑張れよ");
  EXPECT_EQ(sounds.back(), "casher");
  EXPECT_TRUE(shows(scene, "miniBill"));
  EXPECT_EQ(textOf(scene, "_header.money_txt"), Utility::converFixYenString(0) + "円");
  EXPECT_EQ(textOf(scene, "hensaigakuMC.debt_txt"), Utility::converFixYenString(1e9 - 1817) + "円");
  EXPECT_FALSE(scene->state().getNewAreaFlg);
  {
    // Opened from the folder apart from the game's own store, to show that the payment was saved
    // at the tap and not on leaving.
    auto disk = platform::Store::open("game", folder);
    EXPECT_EQ(disk->readInt("debt_step"), 1);
  }
  // No second payment: the talk box now leaves.
  talk();
  ASSERT_TRUE(backOnHub());
  EXPECT_EQ(savedata->getDebtStep(), 1);
}

TEST_F(HensaiSceneTest, AnOfficeLevelRiseShowsTheNoticeBeforeLeaving) {
  // Step 2 -> 3 lifts the office level from 1 to 2.
  open(1'000'000, 2);
  talk();
  tap(scene, "interfaceBox.yes_btn");
  EXPECT_TRUE(scene->state().getNewAreaFlg);
  sounds.clear();
  talk();
  auto* notice = scene->findAs<platform::MovieClip>("unlockMC");
  ASSERT_TRUE(notice->visible);
  EXPECT_NE(textOf(scene, "unlockMC._in.naiyou_txt").find(pro->getOfficeMastaByNo(2)->getOfficeName()),
            std::string::npos);
  // The notice plays to frame 22 and holds there. At 5 ticks a tap has no effect; 20 more are
  // enough to reach the hold, where a tap sends it on to 23, and the scene leaves once the rest
  // has played.
  ticks(5);
  tap(scene, "unlockMC._in.naiyou_txt");  // ignored while it plays
  EXPECT_TRUE(notice->isPlaying());
  ticks(20);
  EXPECT_EQ(notice->currentFrame(), 22);
  EXPECT_FALSE(notice->isPlaying());
  EXPECT_EQ(count(sounds, "notice"), 1);
  EXPECT_FALSE(notice->isPlaying());
  tap(scene, "unlockMC._in.naiyou_txt");
  EXPECT_EQ(sounds.back(), "click");
  EXPECT_EQ(notice->currentFrame(), 23);
  // The click of the closing tap is cleared, so that whatever is heard from here on would come
  // from the leaving itself.
  sounds.clear();
  ticks(10);
  EXPECT_TRUE(sounds.empty()) << "leaving at the notice's end is silent";
  ASSERT_TRUE(backOnHub());
}

TEST_F(HensaiSceneTest, ThePaymentWithinALevelShowsNoNotice) {
  // The step from 3 to 4 keeps the office level, so the tap after the payment leaves at once.
  open(1'000'000, 3);
  talk();
  tap(scene, "interfaceBox.yes_btn");
  EXPECT_FALSE(scene->state().getNewAreaFlg);
  talk();
  EXPECT_FALSE(shows(scene, "unlockMC"));
  ASSERT_TRUE(backOnHub());
}

TEST_F(HensaiSceneTest, TheLastInstallmentClearsTheDebt) {
  // The final row of the table has nothing due, so the last installment is paid from the row
  // before it. With four rows that is index 2, and paying moves to index 3.
  int last = static_cast<int>(pro->getDebtMasta().size()) - 2;
  open(1e12, last);
  talk();
  tap(scene, "interfaceBox.yes_btn");
  EXPECT_EQ(line(), "よくやったな、10兆完済だ。");
  EXPECT_EQ(textOf(scene, "hensaigakuMC.debt_txt"), Utility::converFixYenString(0) + "円");
  EXPECT_EQ(savedata->getNextHensaigaku(), 0);
  talk();
  EXPECT_FALSE(shows(scene, "unlockMC"));
  ASSERT_TRUE(backOnHub());
}

TEST_F(HensaiSceneTest, NothingDueNeverAsks) {
  // On the final row the greeting is already the line for a repaid debt, and a tap goes straight
  // to the closing words, without the question or a sound.
  open(100, static_cast<int>(pro->getDebtMasta().size()) - 1);
  EXPECT_EQ(line(), "しっかりと働くんだぞ");
  talk();
  EXPECT_EQ(line(), "10兆円程度で満足するんじゃないぞ");
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(shows(scene, "interfaceBox"));
  talk();
  ASSERT_TRUE(backOnHub());
}

TEST_F(HensaiSceneTest, WithNothingWaitingItLeavesForTheTitle) {
  savedata->setMoney(0);
  // Opened directly and not through open(), so no hub waits beneath and leaving falls back to the
  // configured title scene. `scene` has to be set by hand for talk() to work.
  main->sceneController->toScene("HensaiScene");
  ASSERT_TRUE(waitStarted("HensaiScene"));
  uncover();
  scene = dynamic_cast<HensaiScene*>(main->sceneController->currentScene());
  talk();
  tap(scene, "interfaceBox.no_btn");
  talk();
  EXPECT_TRUE(waitStarted(main->config().titleScene));
}

TEST_F(HensaiSceneTest, Screenshots) {
  // Step 2 is used because its payment raises the office level, which the last picture needs for
  // the unlock notice.
  open(2'000'000, 2);
  ticks(12);
  EXPECT_TRUE(runtime->screenshot(shot("hensai_greeting")));
  talk();
  ticks(2);
  EXPECT_TRUE(runtime->screenshot(shot("hensai_question")));
  tap(scene, "interfaceBox.yes_btn");
  ticks(6);
  EXPECT_TRUE(runtime->screenshot(shot("hensai_paid")));
  talk();
  // Long enough for the notice to come to its hold at frame 22, so the picture shows it at rest.
  ticks(24);
  EXPECT_TRUE(runtime->screenshot(shot("hensai_unlock")));
}

}  // namespace
