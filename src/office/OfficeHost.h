#pragma once
// What the office popups ask of the office screen that holds them.
#include <memory>

class OfficeMastaType;

class OfficeHost {
 public:
  virtual ~OfficeHost() = default;

  // Readies the rectangle ad the progress popup may show.
  virtual void load_standbyRectangle() = 0;
  // The details closed without a deal.
  virtual void notify_end_detail() = 0;
  // A purchase (isNew) or a move was accepted and saved.
  virtual void notify_buy_office(std::shared_ptr<OfficeMastaType> office, bool isNew = true) = 0;
  virtual void notify_loading_end(bool isNewFlg) = 0;
  virtual void notify_kaihouDialogEnd() = 0;
};
