/*
 * Checks the reading of a pasted parts list and the placing of its parts in a configuration.
 * Sample files and short literals go through readPartList, whose result holds the parts, the
 * totals found, the lines not read with their reasons, and notes on the whole. The helpers reduce
 * that result to values that can be compared at once. The last tests hand a reading to placeParts
 * and look at where each part ended up in a Computer, and whether the subtotal still equals the
 * sum of the list.
 */
#include "model/PartList.h"

#include "model/Computer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zarv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Read in binary so that line ends and bytes outside ASCII arrive unchanged. A file that cannot be
// opened gives an empty string, which shows up as missing parts in the calling test.
std::string sample(const std::string& name) {
    std::ifstream in(std::string(ZARV_PART_LISTS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fields of a listed part that the tests compare, with the line it came from.
struct Seen {
    std::size_t line;
    std::string type;
    std::string item;
    // In whole cents, so 18999 is 189.99 and comparisons are exact.
    Cents price;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> partsOf(const PartListReading& reading) {
    std::vector<Seen> seen;
    for (const ListedPart& p : reading.parts)
        seen.push_back({p.line, p.type, p.item, p.price});
    return seen;
}

// Keeps the order of the reading, so the expected numbers must be given in that order too.
std::vector<std::size_t> unreadLines(const PartListReading& reading) {
    std::vector<std::size_t> lines;
    for (const UnreadLine& u : reading.unread)
        lines.push_back(u.line);
    return lines;
}

TEST(PartList, ReadsTypeItemPriceLinesKeepingEveryPriceToTheCent) {
    const PartListReading reading = readPartList(sample("colon.txt"));
    const auto parts = partsOf(reading);
    // Must hold before the parts are indexed, up to parts[11], below.
    ASSERT_EQ(parts.size(), 12u);
    EXPECT_EQ(parts[0], (Seen{3, "CPU", "AMD Ryzen 5 7600 3.8 GHz 6-Core Processor", 18999}));
    // An item's own parentheses stay in it; thousands commas are read.
    EXPECT_EQ(parts[2], (Seen{5, "Memory",
                              "Corsair Vengeance 32 GB (2 x 16 GB) DDR5-6000 CL30 Memory", 9499}));
    EXPECT_EQ(parts[3].price, 116900);
    EXPECT_EQ(parts[7].item, "Corsair RM750e (2023) 750 W 80+ Gold Certified Fully Modular ATX");
    EXPECT_EQ(parts[11], (Seen{14, "Custom", "Cable kit", 0}));
    // The sum of the parts equals the total that the list states, which is why no note is
    // expected; dealer.txt shows the note given when the two differ.
    EXPECT_EQ(reading.sum(), 275690);
    ASSERT_EQ(reading.totals.size(), 1u);
    EXPECT_EQ(reading.totals[0].amount, 275690);
    EXPECT_TRUE(reading.notes.empty());
    // The site's own lines are no parts, and are listed, not dropped.
    EXPECT_THAT(unreadLines(reading), ElementsAre(1, 15, 17));
}

TEST(PartList, ReadsTablesOfEveryShape) {
    struct Case {
        const char* file;
        // Only the first two parts are spelled out; the sum stands for the rest.
        std::vector<Seen> firstTwo;
        Cents sum;
        std::vector<std::size_t> unread;
    };
    const std::vector<Case> cases = {
        {"markdown.txt",
         {{5, "CPU", "Intel Core i5-14400F 2.5 GHz 10-Core Processor", 19999},
          {6, "Motherboard", "Gigabyte B760M DS3H AX Micro ATX LGA1700 Motherboard", 11999}},
         60293,
         {1, 12, 13, 15}},
        {"tabs.txt",
         {{2, "CPU", "Intel Core i3-12100 3.3 GHz Quad-Core Processor", 9750},
          {3, "Monitor", "Acer K242HYL 23.8\" 1920 x 1080 Monitor", 10900}},
         26640,
         {}},
        {"aligned.txt",
         {{2, "Processor", "AMD Ryzen 7 7700X", 29900},
          {3, "Floppy", "TEAC FD-235HF 3.5\" floppy drive", 2495}},
         52794,
         {}},
    };
    for (const Case& c : cases) {
        // Adds the file's name to any failure below, as all shapes share the same checks.
        SCOPED_TRACE(c.file);
        const PartListReading reading = readPartList(sample(c.file));
        const auto parts = partsOf(reading);
        ASSERT_GE(parts.size(), 2u);
        EXPECT_EQ(parts[0], c.firstTwo[0]);
        EXPECT_EQ(parts[1], c.firstTwo[1]);
        EXPECT_EQ(reading.sum(), c.sum);
        ASSERT_EQ(reading.totals.size(), 1u);
        EXPECT_EQ(reading.totals[0].amount, c.sum);
        EXPECT_EQ(unreadLines(reading), c.unread);
        // The note is taken only when the check fails, that is when there is one, so the index is
        // not used on an empty list.
        EXPECT_TRUE(reading.notes.empty()) << reading.notes[0];
    }
}

TEST(PartList, ListsEveryLineItCannotReadWithItsReason) {
    const PartListReading reading = readPartList(sample("dealer.txt"));
    EXPECT_THAT(partsOf(reading), ElementsAre(Seen{2, "CPU", "Intel Core i7-14700K", 39999},
                                              Seen{7, "Cooler", "Noctua NH-D15", 10995}));
    std::vector<std::string> reasons;
    for (const UnreadLine& u : reading.unread)
        reasons.push_back(std::to_string(u.line) + " " + u.reason);
    // An item that the code page cannot hold makes its line unread instead of being altered, and a
    // price of three decimals is refused, not rounded.
    EXPECT_THAT(reasons,
                ElementsAre("1 no price", "3 no price",
                            "4 the character \xE2\x80\x9C\xE2\x80\xB3\xE2\x80\x9D (U+2033) cannot "
                            "be kept in a configuration (Windows-1252)",
                            "5 the price 49.999 has more than two decimals", "6 no price"));
    // The line is kept as it was typed.
    EXPECT_EQ(reading.unread[2].text, "Monitor: LG 27GP850-B 27\xE2\x80\xB3 monitor ($329.99)");
    ASSERT_EQ(reading.notes.size(), 1u);
    // 399.99 and 109.95 make 509.94. The difference from the stated total is reported, and the
    // parts read are kept all the same.
    EXPECT_EQ(reading.notes[0],
              "The list's total, 600.00, is not the sum of the parts read, 509.94.");
}

TEST(PartList, TextsAreKeptInTheConfigurationsCodePage) {
    // UTF-8 with a byte-order mark and a character Windows-1252 holds; then the same list
    // as Windows-1252 bytes, as an old editor saves it.
    for (const std::string& text : {std::string("\xEF\xBB\xBFMouse: Souris \xC3\xA9l\xC3\xA9gante "
                                                "\xE2\x84\xA2 (\xE2\x82\xAC"
                                                "25.00)\n"),
                                    std::string("Mouse: Souris \xE9l\xE9gante \x99 (\x80"
                                                "25.00)\n")}) {
        const PartListReading reading = readPartList(text);
        ASSERT_EQ(reading.parts.size(), 1u);
        // Both inputs end as the same Windows-1252 bytes: \xE9 for the accented letter and \x99
        // for the trade mark sign, with the byte-order mark gone.
        EXPECT_EQ(reading.parts[0].item, "Souris \xE9l\xE9gante \x99");
        EXPECT_EQ(reading.parts[0].price, 2500);
        EXPECT_TRUE(reading.unread.empty());
    }
    // A lone \x80 is not valid UTF-8, so the text is read as Windows-1252, where that byte is the
    // euro sign.
    EXPECT_THAT(readPartList("Mouse: X (\x80 9.00)\n").notes,
                ElementsAre("The text is not UTF-8; it was read as Windows-1252."));
    // A configuration keeps a text only up to a NUL, so such a line is not taken.
    const PartListReading nul = readPartList(std::string("Mouse: A\0B ($9.00)\n", 19));
    // The length 19 is given with the literal because a string made from the literal alone would
    // end at the NUL, and the line would be cut before its price.
    EXPECT_TRUE(nul.parts.empty());
    ASSERT_EQ(nul.unread.size(), 1u);
    EXPECT_EQ(nul.unread[0].reason,
              "the text holds a NUL character, which a configuration cannot keep");
}

TEST(PartList, AmountsAreReadExactlyOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<Cents> cents;
    };
    // An empty result means refused. "$1.990" is read because its third decimal is zero, while
    // "$1.999" would need rounding. Commas must part groups of three, so "1,29" and "12,34,567"
    // fail. The largest amount, 9999999999 cents, does not fit in 32 bits.
    const std::vector<Case> cases = {
        {"$189.99", 18999},
        {"189.99", 18999},
        {"US$ 1,299.00", 129900},
        {"\xE2\x82\xAC"
         "5",
         500},
        {"-$20.00", -2000},
        {"$-20", -2000},
        {"12.5 USD", 1250},
        {"$0.10", 10},
        {"$99,999,999.99", 9999999999},
        {"$100,000,000.00", {}},
        {"$1.999", {}},
        {"$1.990", 199},
        {"1,29", {}},
        {"12,34,567", {}},
        {"$", {}},
        {"abc", {}},
        {"$12.", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedAmount(c.text), c.cents) << c.text;
}

TEST(PartList, PlacesEachPartWhereTheConfigurationKeepsIt) {
    const PartListReading reading = readPartList(sample("markdown.txt"));
    // One place for each part, in list order. The CPU goes to the other upgrades because this list
    // has a motherboard, and the second keyboard because the first has taken the keyboard's place.
    EXPECT_THAT(placesOf(reading), ElementsAre("other upgrade", "motherboard", "drive", "case",
                                               "other upgrade", "keyboard", "other upgrade"));
    Computer record;
    record.initialize();
    // The name and the empty upgrade are there beforehand to show what placing does to a filled
    // record: the name stays, and the old upgrade is gone from the list checked below.
    record.setCustomerName("JONES");
    record.appendOtherUpgrade(std::make_unique<OtherParts>());
    placeParts(reading, record);
    EXPECT_EQ(record.customerName(), "JONES");
    ASSERT_NE(record.motherBoard(), nullptr);
    EXPECT_EQ(record.motherBoard()->type(), "Gigabyte B760M DS3H AX Micro ATX LGA1700 Motherboard");
    EXPECT_EQ(record.motherBoard()->manufacturer(), "");
    ASSERT_EQ(record.drives().size(), 1u);
    EXPECT_EQ(record.drives()[0]->className(), "FixedDrive");
    EXPECT_EQ(record.monitor(), nullptr);
    ASSERT_NE(record.keyBoard(), nullptr);
    EXPECT_EQ(record.keyBoard()->name(), "Logitech K120 Wired Standard Keyboard");
    EXPECT_EQ(record.keyBoard()->quantity(), 1);
    std::vector<std::string> upgrades;
    for (const auto& part : record.otherUpgrades())
        upgrades.push_back(part->name());
    // The name begins with the type from the list, which the place alone would no longer tell.
    EXPECT_THAT(upgrades,
                ElementsAre("CPU: Intel Core i5-14400F 2.5 GHz 10-Core Processor",
                            "Operating System: Microsoft Windows 11 Home OEM - DVD 64-bit",
                            "Keyboard: Redragon K552 Wired Gaming Keyboard"));
    // Every price arrives to the cent.
    EXPECT_EQ(record.subtotalCents().value(), 60293);
}

// This list has a processor and no motherboard, so the processor becomes the motherboard's type;
// with markdown.txt it went to the other upgrades.
TEST(PartList, CpuTakesTheMotherboardsPlaceOnlyWithoutOne) {
    const PartListReading reading = readPartList(sample("aligned.txt"));
    Computer record;
    record.initialize();
    placeParts(reading, record);
    ASSERT_NE(record.motherBoard(), nullptr);
    EXPECT_EQ(record.motherBoard()->type(), "AMD Ryzen 7 7700X");
    ASSERT_EQ(record.drives().size(), 1u);
    // The type "Floppy" decides the class of the drive; the hard drive of the other list became a
    // FixedDrive.
    EXPECT_EQ(record.drives()[0]->className(), "FloppyDrive");
    EXPECT_EQ(record.drives()[0]->isFloppy(), 1);
    ASSERT_NE(record.printerDevice(), nullptr);
    ASSERT_NE(record.modem(), nullptr);
    EXPECT_EQ(record.modem()->unitPrice(), 54.0);
    // The same 52794 cents as the sum of the reading, so no part was lost or counted twice on the
    // way.
    EXPECT_EQ(record.subtotalCents().value(), 52794);
}

} // namespace
} // namespace zarv
