#pragma once

#include "model/Result.h"
#include "model/ShopDetails.h"
#include "persist/InvoiceService.h"
#include "platform/Dialog.h"

#include <filesystem>

namespace zarv {

class Computer;
class ZARVView;

/// Today, in the local time zone.
[[nodiscard]] Day today();

/// Gives a new or reset record the shop's company and telephone texts, where the shop has them.
void takeShopTexts(Computer& record, const ShopDetails& shop);

/// The note for the message pane while no shop details are set: whose taxes are charged, and
/// where to set the province.
[[nodiscard]] std::string noShopDetailsNote();

/// "Setup > Shop Details...": edits the details of the register at `registerPath`, keeps them
/// there and charges their taxes from then on. Accepted when they were kept.
Outcome editShopDetails(ZARVView& view, const std::filesystem::path& registerPath);

} // namespace zarv
