#include "model/Margin.h"

#include "model/Computer.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

CatalogueEntry costing(PartKind kind, std::string name, std::string maker,
                       std::optional<Cents> cost) {
    CatalogueEntry e;
    e.kind = kind;
    e.name = std::move(name);
    e.manufacturer = std::move(maker);
    e.cost = cost;
    return e;
}

TEST(Margin, CountsOnlyPartsWhoseCostIsKnownWithTheirQuantities) {
    Computer record;
    record.initialize();
    auto mouse = std::make_unique<Mouse>();
    mouse->setName("M\xE9lange"); // Windows-1252 in the record, UTF-8 in the catalogue
    mouse->setManufacturer("Logi");
    mouse->setQuantity(3);
    mouse->setUnitPrice(20.0);
    record.setMouse(std::move(mouse));
    auto part = std::make_unique<OtherParts>();
    part->setName("Cable");
    part->setQuantity(1);
    part->setUnitPrice(5.0);
    record.appendOtherUpgrade(std::move(part));
    auto board = std::make_unique<MotherBoard>();
    board->setType("486");
    board->setExactPrice(100.0);
    record.setMotherBoard(std::move(board));

    const std::vector<CatalogueEntry> catalogue = {
        costing(PartKind::Mouse, "M\xC3\xA9lange", "Logi", 1250),
        // Same name, other kind: not the cable's cost.
        costing(PartKind::Mouse, "Cable", "", 100),
        // Known, but without a cost.
        costing(PartKind::MotherBoard, "486", "", std::nullopt),
    };
    const Margin margin = marginOf(record, catalogue);
    EXPECT_EQ(margin.parts, 3u);
    EXPECT_EQ(margin.known, 1u);
    EXPECT_EQ(margin.cost, 3750);
    EXPECT_EQ(margin.sold, 6000);
    EXPECT_EQ(margin.text(), "Cost: $37.50  Margin: $22.50 (37.5 %) on 1 of 3 parts");

    EXPECT_EQ(marginOf(record, {}).text(), "");
    const Margin free{500, 0, 1, 1};
    EXPECT_EQ(free.percent(), std::nullopt);
    EXPECT_EQ(free.text(), "Cost: $5.00  Margin: $-5.00");
}

} // namespace
} // namespace zarv
