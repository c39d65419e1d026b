/*
 * Declares the scene that owns the book's catalogue, visit state, shared clips and scroller. The
 * base class calls drive it through _start, _remove and _delete; in between, the tap handlers
 * change the state and the private reload methods redraw from it.
 */
#pragma once
// The collection book: every property of the eight areas on three genre
// tabs, grouped by rarity, in a list dragged with inertia. Owned entries show
// their card and contract count, the others a secret cover.
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "stock/CloseUpHost.h"
#include "platform/clip/clip_contract.h"
#include "zukan/ZukanCatalog.h"
#include "zukan/ZukanState.h"

class CloseUp_pop;
class MyScroll;
class RareMC;
class ZukanBukkenMC;

class ZukanScene : public Scene, public CloseUpHost {
 public:
  static constexpr const char* SYMBOL = "ZukanScene";
  static constexpr const char* TAB = "Zukan_tab";
  static constexpr const char* HEADER = "Zukan_header";
  static std::vector<platform::ClipContract> contracts();

  explicit ZukanScene(Main& main);
  // Defined in the .cpp, where MyScroll is a complete type, because the unique_ptr member has to
  // be able to delete it.
  ~ZukanScene() override;

  void _start() override;
  void _remove() override;
  // Delete is the one optional operation the scene answers for, matching the _delete override
  // below.
  bool has(SceneOp op) const override { return op == SceneOp::Delete; }
  void _delete() override;

  void play_loop();
  void close_setting_pop() {}
  Count closeupCount() const override { return Count::Contracts; }
  void notify_closeupEnd() override {}

  void _clickList(int id);
  void _clickTab(int tab);
  void _back_btn();

  const ZukanCatalog& catalog() const { return m_catalog; }
  const ZukanState& state() const { return m_state; }
  ZukanBukkenMC* cell(int i) const;
  // Null until the first layout and after _delete; a tab change replaces the object, so the
  // pointer should not be kept.
  MyScroll* scroller() const { return m_scroll.get(); }
  CloseUp_pop* closeUp() const { return closeup_pop; }

 private:
  void comp_per_reload();
  void tab_reload();
  void _reload();
  void scroll_start();
  void header_reload();
  void openCloseUp(ZukanBukkenMC& cell, const std::shared_ptr<BukkenData>& row);
  platform::Container* listContainer() const;

  ZukanCatalog m_catalog;
  ZukanState m_state;
  // Shared with the container while placed, and reused by position across the tabs.
  std::vector<std::shared_ptr<ZukanBukkenMC>> listMC;
  std::vector<std::shared_ptr<RareMC>> rareMCs;
  std::unique_ptr<MyScroll> m_scroll;
  // Not owned, and null when the content has no place for the card.
  CloseUp_pop* closeup_pop = nullptr;
  double container_default_positionY = 0;
  // Set by the first back tap, cleared by _start.
  bool m_leaving = false;
};
