/*
 * Fills the customer part with placeholder cells, then overwrites its name and skin.
 */
#include "data/MassComData.h"

MassComData::MassComData(const MasterRow& cells)
    : CharData(MasterRow(11, "0")),
      first_serifu(MasterText::cellText(cells, 1)),
      second_serifu(MasterText::cellText(cells, 2)) {
  _name = MasterText::cellText(cells, 0);
  _skinNo = SKIN_NO;
}
