/*
 * Exercises the whole quotation record: its defaults, header, body, money and modified flag. Parts
 * are built by small factories, handed over to the record, and may then be edited through the
 * pointers it gives back. The subtotal, taxes and total have to follow the parts as they stand at
 * the time of asking, in exact cents, and the body prints those same figures. A price that is no
 * amount turns the body, the quotation and the total into a refusal with a reason, so callers must
 * test ok() before taking a value.
 */
#include "model/Computer.h"
#include "model/Contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace zarv {
namespace {

std::string sp(std::size_t n) {
    return std::string(n, ' ');
}

// Returns the concrete type, so a test can still call the setters of that class before handing the
// part over.
template <typename T> std::unique_ptr<T> makeNew() {
    auto component = std::make_unique<T>();
    component->initialize();
    return component;
}

// The price comes as text and is read by std::stod, which gives the nearest double to what was
// typed. For "1.005" that is slightly below the half cent, which is what the rounding tests rely
// on.
std::unique_ptr<MotherBoard> boardAt(const char* price) {
    auto board = makeNew<MotherBoard>();
    board->setExactPrice(std::stod(price));
    return board;
}

std::unique_ptr<Monitor> monitorAt(const char* price) {
    auto monitor = makeNew<Monitor>();
    monitor->setExactPrice(std::stod(price));
    return monitor;
}

std::unique_ptr<FixedDrive> driveAt(const char* price) {
    auto drive = makeNew<FixedDrive>();
    drive->setExactPrice(std::stod(price));
    return drive;
}

// The quantity is narrowed to 16 bits without a check, so tests must stay within -32768 to 32767.
template <typename T> std::unique_ptr<T> partOf(const char* quantity, const char* price) {
    auto part = makeNew<T>();
    part->setQuantity(static_cast<std::int16_t>(std::stoi(quantity)));
    part->setUnitPrice(std::stod(price));
    return part;
}

// The test framework builds a new fixture for each test, so each starts with a freshly initialised
// record.
class NewRecord : public testing::Test {
protected:
    NewRecord() { record.initialize(); }
    Computer record;
};

TEST_F(NewRecord, HoldsTheDefaults) {
    EXPECT_EQ(record.companyName(), "Velmoria");
    EXPECT_EQ(record.telephoneFax(), "Tel: " + std::string(contact::dealerTelephone) +
                                         "  Fax: " + std::string(contact::dealerFax));
    EXPECT_EQ(record.customerName(), "********");
    EXPECT_EQ(record.date(), "DD/MM/YY");
    EXPECT_EQ(record.subtotal(), 0.0);
    // The text is padded on the left to seven characters, the width of the price in a heading
    // line.
    EXPECT_EQ(record.subtotalText(), "   0.00");
    EXPECT_TRUE(record.isActive());
    EXPECT_FALSE(record.isModified());
    EXPECT_EQ(record.motherBoard(), nullptr);
    EXPECT_EQ(record.monitor(), nullptr);
    EXPECT_EQ(record.keyBoard(), nullptr);
    EXPECT_EQ(record.systemUnitCase(), nullptr);
    EXPECT_EQ(record.mouse(), nullptr);
    EXPECT_EQ(record.printerDevice(), nullptr);
    EXPECT_EQ(record.modem(), nullptr);
    EXPECT_TRUE(record.drives().empty());
    EXPECT_TRUE(record.otherUpgrades().empty());
}

// A record is neither active nor filled until initialize() has run.
TEST(BlankRecord, HoldsNothingUntilInitialized) {
    const Computer record;
    EXPECT_EQ(record.companyName(), "");
    EXPECT_EQ(record.customerName(), "");
    EXPECT_FALSE(record.isActive());
    EXPECT_FALSE(record.isModified());
}

// The header is a box 80 wide: 20 characters of label, 58 for the value and 2 for the right edge.
// The telephone text is padded by subtraction, so the contact details must stay within 58
// characters for this expectation to work.
TEST_F(NewRecord, HeaderAndBodyOfAnEmptyRecord) {
    const std::string stars(80, '*');
    EXPECT_EQ(record.reportHeader(),
              (ReportLines{stars, "*     Company Name: Velmoria" + sp(50) + " *",
                           "*  Telephone & Fax: " + record.telephoneFax() +
                               sp(58 - record.telephoneFax().size()) + " *",
                           "*             Date: DD/MM/YY" + sp(50) + " *", stars, ""}));
    EXPECT_EQ(record.reportBody().value(), ReportLines{"Nothing to report."});
}

// A longer value is cut to 58 and an empty one is filled with blanks, so the right edge stays in
// place.
TEST_F(NewRecord, HeaderCutsLongValuesToKeepItsBox) {
    record.setCompanyName(std::string(70, 'C'));
    record.setTelephoneFax("");
    const ReportLines header = record.reportHeader();
    EXPECT_EQ(header[1], "*     Company Name: " + std::string(58, 'C') + " *");
    EXPECT_EQ(header[2], "*  Telephone & Fax: " + sp(58) + " *");
}

// A part priced at zero still counts as something to report. The totals put a blank after the
// dollar sign and pad the amount to eight, one more than a heading's price, and each of these
// lines ends at column 80.
TEST_F(NewRecord, BodyWithOnlyAKeyboardPricedZero) {
    record.setKeyBoard(makeNew<KeyBoard>());
    const std::string zeroes = " " + sp(4) + "0.00";
    EXPECT_EQ(
        record.reportBody().value(),
        (ReportLines{" Component Name: 101 Key Enhanced Keyboard" + sp(23) + "Price: $   0.00",
                     "   Manufacturer: Chicony Computer, Inc." + sp(24), "       Quantity: 1   ",
                     "     Soft Touch: NO", "", sp(19) + std::string(61, '-'),
                     sp(59) + "Sub Total: $" + zeroes, sp(62) + "G.S.T.: $" + zeroes,
                     sp(62) + "P.S.T.: $" + zeroes, sp(63) + "Total: $" + zeroes, "",
                     "Display format can be tailored to dealer specification."}));
}

// The parts are added roughly in reverse, so the order of the body can only come from the record's
// own sequence. Drives and upgrades keep the order in which they were appended.
TEST_F(NewRecord, BodyFollowsTheComponentOrder) {
    auto named = [](auto part, const char* name) {
        part->setName(name);
        return part;
    };
    record.appendOtherUpgrade(named(makeNew<OtherParts>(), "upgrade 1"));
    record.setModem(named(makeNew<Modem>(), "modem"));
    record.setPrinterDevice(named(makeNew<PrinterDevice>(), "printer"));
    record.setMouse(named(makeNew<Mouse>(), "mouse"));
    record.setSystemUnitCase(named(makeNew<Case>(), "case"));
    record.setKeyBoard(named(makeNew<KeyBoard>(), "keyboard"));
    record.appendDrive(named(makeNew<FloppyDrive>(), "drive 1"));
    // An empty element in the list must be passed over without a line and without ending the
    // drives early.
    record.appendDrive(nullptr);
    record.appendDrive(named(makeNew<FixedDrive>(), "drive 2"));
    record.setMonitor(named(makeNew<Monitor>(), "monitor"));
    record.appendOtherUpgrade(nullptr);
    record.appendOtherUpgrade(named(makeNew<OtherParts>(), "upgrade 2"));
    record.setMotherBoard(makeNew<MotherBoard>());
    // A motherboard is labelled by its type, so it cannot go through the setName helper above.
    record.motherBoard()->setType("board");

    const ReportLines body = record.reportBody().value();
    // Finds the first line containing the name. A missing name gives body.size(), which breaks the
    // chain of comparisons below, so each part is also proved present. The search is by substring:
    // "board" is found in "keyboard" too, which is harmless only while the motherboard comes
    // first.
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < body.size(); ++i)
            if (body[i].find(name) != std::string::npos)
                return i;
        return body.size();
    };
    EXPECT_LT(at("board"), at("monitor"));
    EXPECT_LT(at("monitor"), at("drive 1"));
    EXPECT_LT(at("drive 1"), at("drive 2"));
    EXPECT_LT(at("drive 2"), at("keyboard"));
    EXPECT_LT(at("keyboard"), at("case"));
    EXPECT_LT(at("case"), at("mouse"));
    EXPECT_LT(at("mouse"), at("printer"));
    EXPECT_LT(at("printer"), at("modem"));
    EXPECT_LT(at("modem"), at("upgrade 1"));
    EXPECT_LT(at("upgrade 1"), at("upgrade 2"));
    // The totals take the last seven lines: the rule, four amounts, an empty line and the closing
    // remark.
    EXPECT_LT(at("upgrade 2"), body.size() - 7) << "the totals come last";
}

// A list can be non-empty and still hold no part; the record then reads as empty and its subtotal
// is a true 0, not a refusal.
TEST_F(NewRecord, OnlyEmptyElementsReportNothing) {
    record.appendDrive(nullptr);
    record.appendOtherUpgrade(nullptr);
    EXPECT_EQ(record.reportBody().value(), ReportLines{"Nothing to report."});
    EXPECT_EQ(record.subtotalCents().value(), 0);
}

// Money: each case is one the old whole-dollar running sum got wrong.
TEST_F(NewRecord, MotherboardAndMonitorCentsReachTheSubtotal) {
    record.setMonitor(monitorAt("349.95"));
    record.setMotherBoard(boardAt("99.99"));
    // 34995 + 9999 = 44994 cents.
    EXPECT_EQ(record.subtotalCents().value(), 44994);
    EXPECT_EQ(record.subtotalText(), " 449.94");
    EXPECT_DOUBLE_EQ(record.subtotal(), 449.94);
}

TEST_F(NewRecord, AddingADriveKeepsTheCentsAlreadySummed) {
    record.setMotherBoard(boardAt("100.75"));
    record.appendDrive(driveAt("50.25"));
    EXPECT_EQ(record.subtotalText(), " 151.00");
}

// Setting the same keyboard amount twice must give 2 x 10.50 = 21.00, not 42.00.
TEST_F(NewRecord, ResettingAComponentReplacesItsAmount) {
    record.setKeyBoard(partOf<KeyBoard>("2", "10.50"));
    record.setKeyBoard(partOf<KeyBoard>("2", "10.50"));
    EXPECT_EQ(record.subtotalText(), "  21.00");
    // The change goes through the part and not through the record, yet the next subtotal must be 3
    // x 10.50. A sum kept by the record's setters would miss it.
    record.keyBoard()->setQuantity(3); // edited in place
    EXPECT_EQ(record.subtotalText(), "  31.50");
}

// Ten additions of 0.10 as doubles end just below 1; adding cents gives exactly 100.
TEST_F(NewRecord, ManySmallAmountsAddUpExactly) {
    for (int i = 0; i < 10; ++i)
        record.appendOtherUpgrade(partOf<OtherParts>("1", "0.10"));
    EXPECT_EQ(record.subtotalCents().value(), 100);
    EXPECT_EQ(record.subtotal(), 1.0);
}

// Each tax is rounded to the cent on its own and the rounded figures are added. For 10.50 the
// taxes are 0.735 and 0.84, printed as 0.74 and 0.84, and the total is 10.50 + 0.74 + 0.84 =
// 12.08. Halves round away from zero, so -10.50 gives the same figures with a minus sign.
TEST_F(NewRecord, TotalIsTheSumOfThePrintedAmounts) {
    struct Case {
        const char* price;
        const char* sub;
        const char* gst;
        const char* pst;
        const char* total;
    };
    for (const Case& c : {Case{"1000", " 1000.00", "   70.00", "   80.00", " 1150.00"},
                          Case{"0.50", "    0.50", "    0.04", "    0.04", "    0.58"},
                          Case{"10.50", "   10.50", "    0.74", "    0.84", "   12.08"},
                          Case{"-10.5", "  -10.50", "   -0.74", "   -0.84", "  -12.08"},
                          Case{"100000", "100000.00", " 7000.00", " 8000.00", "115000.00"}}) {
        record.setMotherBoard(boardAt(c.price));
        const ReportLines body = record.reportBody().value();
        // Index of the dashed rule, counted from the end because the number of part lines before
        // it may vary.
        const std::size_t sep = body.size() - 7;
        EXPECT_EQ(body[sep + 1], sp(59) + "Sub Total: $ " + c.sub) << c.price;
        EXPECT_EQ(body[sep + 2], sp(62) + "G.S.T.: $ " + c.gst) << c.price;
        EXPECT_EQ(body[sep + 3], sp(62) + "P.S.T.: $ " + c.pst) << c.price;
        EXPECT_EQ(body[sep + 4], sp(63) + "Total: $ " + c.total) << c.price;
        // The total the record gives must agree with totalWith applied to its own subtotal and tax
        // lines, so the two ways of asking cannot differ by a cent.
        EXPECT_EQ(*record.totalCents(), totalWith(*record.subtotalCents(), *record.taxLines()));
    }
}

// -10.50 and 2 x -0.25 make -11.00.
TEST_F(NewRecord, NegativePricesLowerTheSubtotalByTheirCents) {
    record.setMotherBoard(boardAt("-10.5"));
    record.setMouse(partOf<Mouse>("2", "-0.25"));
    EXPECT_EQ(record.subtotalText(), " -11.00");
    // A tenth of a cent below zero rounds to 0 cents, which must print without a minus sign.
    // Setting the mouse to null takes its amount away.
    record.setMotherBoard(boardAt("-0.001"));
    record.setMouse(nullptr);
    EXPECT_EQ(record.subtotalText(), "   0.00");
}

// "1234.50" just fills the seven characters; "10000.00" needs eight and gets them.
TEST_F(NewRecord, SubtotalTextWidensButNeverCuts) {
    record.setMotherBoard(boardAt("1234.5"));
    EXPECT_EQ(record.subtotalText(), "1234.50");
    record.setMotherBoard(boardAt("10000"));
    EXPECT_EQ(record.subtotalText(), "10000.00");
}

// Half cents as typed, not as their binary neighbours: each of these prices is stored just
// below its half cent.
TEST_F(NewRecord, HalfCentsRoundAsTypedThroughTheQuotation) {
    record.setMotherBoard(boardAt("1.005"));
    record.setMonitor(monitorAt("10.075"));
    // The quantity is multiplied before rounding: 3 x 0.285 = 0.855 becomes 0.86, whereas rounding
    // the unit price first would give 3 x 0.29 = 0.87.
    record.setMouse(partOf<Mouse>("3", "0.285"));
    EXPECT_EQ(record.subtotalText(), "  11.95"); // 1.01 + 10.08 + 0.86
    const ReportLines body = record.reportBody().value();
    EXPECT_EQ(body[0].substr(body[0].size() - 7), "   1.01");
    EXPECT_EQ(body[7].substr(body[7].size() - 7), "  10.08");
}

TEST_F(NewRecord, APriceThatIsNoAmountMakesNoQuotationAndSaysWhichPart) {
    // Being constexpr, it can be used in the lambdas below that capture nothing.
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::function<void(Computer&)> set;
        std::string reason;
    };
    const auto board = [](double price) {
        return [price](Computer& r) {
            r.setMotherBoard(makeNew<MotherBoard>());
            r.motherBoard()->setExactPrice(price);
        };
    };
    // The cases fail at three stages: a price that is itself no amount, a line whose quantity
    // takes it past the bound although the unit price is within it, and a sum of two drives at
    // 6e14 that each fit alone. The reason names the part in the first two and the parts together
    // in the last.
    const std::vector<Case> cases = {
        {board(std::nan("")),
         "The price of the motherboard \"80386-25 CPU\" is NaN (not a number), which is not an "
         "amount."},
        {board(-inf), "The price of the motherboard \"80386-25 CPU\" is minus infinity, which is "
                      "not an amount."},
        {board(1e300), "The price of the motherboard \"80386-25 CPU\" is 1e+300, more than the "
                       "largest amount (999999999999999.99), which is not an amount."},
        {[](Computer& r) {
             // The quantity is 0 on purpose. An unusable unit price must be refused even when no
             // piece is ordered, and not vanish in a multiplication by zero.
             auto modem = partOf<Modem>("0", "0");
             modem->setUnitPrice(inf);
             r.setModem(std::move(modem));
         },
         "The unit price of the modem \"Communication Device Modem\" is infinity, which is not an "
         "amount."},
        {[](Computer& r) { r.appendOtherUpgrade(partOf<OtherParts>("32767", "1e14")); },
         "The other upgrade \"\" comes to 32767 x 1e+14, more than the largest amount "
         "(999999999999999.99)."},
        {[](Computer& r) {
             r.appendDrive(driveAt("6e14"));
             r.appendDrive(driveAt("6e14"));
         },
         "The parts come to more than the largest amount (999999999999999.99)."},
    };
    for (const Case& c : cases) {
        // Clears the previous case's parts. The keyboard added next has a sound price, to show
        // that one bad part refuses the whole quotation instead of being left out of it.
        record.initialize();
        record.setKeyBoard(partOf<KeyBoard>("1", "10"));
        c.set(record);
        SCOPED_TRACE(c.reason);
        const auto body = record.reportBody();
        ASSERT_FALSE(body.ok());
        EXPECT_EQ(body.reason().text, c.reason);
        EXPECT_FALSE(record.quotation().ok());
        EXPECT_FALSE(record.totalCents().ok());
        // The text form has no way to give a reason, so it prints the same words as a heading line
        // does.
        EXPECT_EQ(record.subtotalText(), "no amount");
    }
    // What a file keeps of such a subtotal is the plain sum, not a made-up amount.
    record.initialize();
    record.setMotherBoard(boardAt("2.5"));
    record.setMonitor(makeNew<Monitor>());
    record.monitor()->setExactPrice(-inf);
    // subtotal() returns a plain double and cannot refuse, so 2.5 plus minus infinity stays minus
    // infinity and NaN stays NaN.
    EXPECT_EQ(record.subtotal(), -inf);
    record.monitor()->setExactPrice(std::nan(""));
    EXPECT_TRUE(std::isnan(record.subtotal()));
}

TEST_F(NewRecord, AmountsUpToTheLargestAddUp) {
    record.setMotherBoard(makeNew<MotherBoard>());
    record.motherBoard()->setExactPrice(5e14);
    record.setMonitor(makeNew<Monitor>());
    // At this size doubles are 0.0625 apart, and the stored value is really 499999999999999.875.
    // The cents must come out as the typed .90 and not as .88.
    record.monitor()->setExactPrice(499999999999999.9);
    EXPECT_EQ(record.subtotalCents().value(), 99'999'999'999'999'990);
    const std::vector<TaxLine> taxes = record.taxLines().value();
    ASSERT_EQ(taxes.size(), 2u);
    // The limit applies to the parts' sum and not to the total, which may pass it once the taxes
    // are added.
    EXPECT_EQ(*record.totalCents(), *record.subtotalCents() + taxes[0].cents + taxes[1].cents)
        << "the total adds up even at the bound";
    const ReportLines body = record.reportBody().value();
    // The longest line is the total: 63 blanks, 9 characters of label and 19 of amount make 91.
    for (const std::string& line : body)
        EXPECT_LE(line.size(), 91u) << line;
    record.motherBoard()->setExactPrice(-5e14);
    record.monitor()->setExactPrice(-499999999999999.9);
    const ReportLines negative = record.reportBody().value();
    // Third from the end is the total, before the empty line and the closing remark. In cents it
    // is 99999999999999990 + 6999999999999999 + 7999999999999999 = 114999999999999988, with the
    // sign turned.
    EXPECT_EQ(negative[negative.size() - 3], sp(63) + "Total: $ -1149999999999999.88");
}

// The changes run in order on one record, so setting an empty list of drives really removes the
// drive appended just before it. A new setter on the record needs an entry here.
TEST_F(NewRecord, EveryChangeMarksTheRecordModified) {
    const std::vector<std::function<void(Computer&)>> changes = {
        [](Computer& r) { r.setCompanyName("C"); },
        [](Computer& r) { r.setTelephoneFax("T"); },
        [](Computer& r) { r.setCustomerName("N"); },
        [](Computer& r) { r.setDate("D"); },
        [](Computer& r) { r.setMotherBoard(makeNew<MotherBoard>()); },
        [](Computer& r) { r.setMonitor(makeNew<Monitor>()); },
        [](Computer& r) { r.setKeyBoard(makeNew<KeyBoard>()); },
        [](Computer& r) { r.setSystemUnitCase(makeNew<Case>()); },
        [](Computer& r) { r.setMouse(makeNew<Mouse>()); },
        [](Computer& r) { r.setPrinterDevice(makeNew<PrinterDevice>()); },
        [](Computer& r) { r.setModem(makeNew<Modem>()); },
        [](Computer& r) { r.appendDrive(makeNew<FixedDrive>()); },
        [](Computer& r) { r.setDrives({}); },
        [](Computer& r) { r.appendOtherUpgrade(makeNew<OtherParts>()); },
        [](Computer& r) { r.setOtherUpgrades({}); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Without this the flag left by the change before would hide a setter that marks nothing.
        record.setModified(0);
        changes[i](record);
        EXPECT_TRUE(record.isModified()) << "change " << i;
    }
    // Filling in the defaults also changes fields, but must leave the record unmodified.
    record.initialize();
    EXPECT_FALSE(record.isModified());
}

// The dialogs edit the parts the record holds; the record must know, whichever command did it.
TEST_F(NewRecord, APartChangedInPlaceMarksTheRecordUntilTheFlagIsCleared) {
    record.setMotherBoard(makeNew<MotherBoard>());
    record.setMonitor(makeNew<Monitor>());
    record.appendDrive(makeNew<FixedDrive>());
    // The empty element puts the floppy drive at index 2, so looking for changes must go past a
    // null drive and not stop there.
    record.appendDrive(nullptr);
    record.appendDrive(makeNew<FloppyDrive>());
    record.setKeyBoard(makeNew<KeyBoard>());
    record.setSystemUnitCase(makeNew<Case>());
    record.setMouse(makeNew<Mouse>());
    record.setPrinterDevice(makeNew<PrinterDevice>());
    record.setModem(makeNew<Modem>());
    record.appendOtherUpgrade(makeNew<OtherParts>());
    // Covers each kind of part the record can hold. The last entry replaces the monitor's price of
    // 0 by -0.0: the two compare equal with ==, but the change must still be noticed, so comparing
    // values that way is not enough.
    const std::pair<const char*, std::function<void(Computer&)>> edits[] = {
        {"motherboard price", [](Computer& r) { r.motherBoard()->setExactPrice(99.5); }},
        {"monitor name", [](Computer& r) { r.monitor()->setName("Mono"); }},
        {"second drive", [](Computer& r) { r.drives()[2]->setCapacity("720KB"); }},
        {"keyboard flag", [](Computer& r) { r.keyBoard()->setAttributes({"TRUE"}); }},
        {"case attribute", [](Computer& r) { r.systemUnitCase()->setAttributes({"250"}); }},
        {"mouse price", [](Computer& r) { r.mouse()->setUnitPrice(30.0); }},
        {"printer speed",
         [](Computer& r) {
             r.printerDevice()->setAttributes({"", "fast"});
         }},
        {"modem quantity", [](Computer& r) { r.modem()->setQuantity(2); }},
        {"other upgrade", [](Computer& r) { r.otherUpgrades()[0]->setName("Tape"); }},
        {"a price of -0", [](Computer& r) { r.monitor()->setExactPrice(-0.0); }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        record.setModified(0);
        // The edits of earlier rounds are still in the parts. Clearing the flag must take their
        // present state as the new starting point, or the record would read as modified again at
        // once.
        ASSERT_FALSE(record.isModified());
        edit(record);
        EXPECT_TRUE(record.isModified());
        // The stored number and the yes or no answer must agree, even though no setter of the
        // record itself was called.
        EXPECT_EQ(record.modified(), 1) << "as a file holds it";
    }
    // Setting what a field already holds is no change.
    record.setModified(0);
    // The first three lines repeat values that the edits above left in place, and the fourth gives
    // the record its own customer name back.
    record.motherBoard()->setExactPrice(99.5);
    record.keyBoard()->setAttributes({"TRUE"});
    record.otherUpgrades()[0]->setName("Tape");
    record.setCustomerName(record.customerName());
    EXPECT_FALSE(record.isModified());
}

// Closing makes the record inactive, releasing empties its texts and parts, and initialising
// afterwards makes the same object usable again with the defaults. The name "Shop" must not
// survive into the new record.
TEST_F(NewRecord, CloseAndReset) {
    record.setMotherBoard(makeNew<MotherBoard>());
    record.appendDrive(makeNew<FixedDrive>());
    record.setCompanyName("Shop");
    record.close();
    EXPECT_FALSE(record.isActive());

    record.releaseContents();
    EXPECT_EQ(record.companyName(), "");
    EXPECT_EQ(record.motherBoard(), nullptr);
    EXPECT_TRUE(record.drives().empty());

    record.initialize();
    EXPECT_TRUE(record.isActive());
    EXPECT_EQ(record.companyName(), "Velmoria");
    EXPECT_EQ(record.reportBody().value(), ReportLines{"Nothing to report."});
}

} // namespace
} // namespace zarv
