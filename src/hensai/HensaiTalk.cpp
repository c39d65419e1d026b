/*
 * Holds the rules of the repayment talk as two switches over the period, one giving the boss's
 * words and the other the effect of a tap.
 */
#include "hensai/HensaiTalk.h"

std::string HensaiTalk::line(int period, std::int64_t next) {
  bool nothingDue = next <= 0;
  switch (period) {
    case GREETING:
      return nothingDue ? "しっかりと働くんだぞ" : "おう、金は貯まったのか？";
    case SHORT:
      return "嘘つく暇があるなら働きやがれ！！";
    case PAID:
      return "また次も頑張れよ";
    case CLEARED:
      return "よくやったな、10兆完済だ。";
    case DECLINED:
      return nothingDue ? "10兆円程度で満足するんじゃないぞ" : "そうか・・・・";
    default:
      return "";
  }
}

HensaiTalk::Tap HensaiTalk::onTalk(const HensaiState& s) {
  switch (s._period) {
    case GREETING:
      // With nothing due the greeting skips the question, so the yes button never gets to pay 0.
      return s.nextHensaigaku <= 0 ? Tap::Decline : Tap::Ask;
    case PAID:
      return s.getNewAreaFlg ? Tap::ShowNotice : Tap::Leave;
    case SHORT:
    case CLEARED:
    case DECLINED:
      return Tap::Leave;
    // QUESTION falls here: it waits for yes or no, not for the talk box.
    default:
      return Tap::Ignore;
  }
}
