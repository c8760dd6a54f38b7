/*
 * Moves the fields of each model class to and from an archive, in pairs of functions whose order
 * of calls is the file format. Nothing here names a field, so a call added, dropped or moved in
 * one function of a pair must be matched in the other, or later reads take the wrong bytes.
 * Derived classes run their base class's function first and then handle their own fields.
 */
#include "persist/Records.h"

#include "model/Computer.h"
#include "persist/ArchiveReader.h"
#include "persist/ArchiveWriter.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <cstdint>

namespace zarv {

void storeOn(ArchiveWriter& archive, const Computer& record) {
    archive.putText(record.companyName());
    archive.putText(record.telephoneFax());
    archive.putText(record.customerName());
    archive.putText(record.date());
    // Written although loading discards it: the reader still steps over a double here to reach the
    // two integers.
    archive.putDouble(record.subtotal());
    archive.putInt(record.modified());
    archive.putInt(record.active());
    archive.putObject(record.motherBoard());
    archive.putObject(record.monitor());
    archive.putCollection(record.drives());
    archive.putCollection(record.otherUpgrades());
    archive.putObject(record.keyBoard());
    archive.putObject(record.systemUnitCase());
    archive.putObject(record.mouse());
    archive.putObject(record.printerDevice());
    archive.putObject(record.modem());
}

void loadFrom(ArchiveReader& archive, Computer& record) {
    record.setCompanyName(archive.getText());
    record.setTelephoneFax(archive.getText());
    record.setCustomerName(archive.getText());
    record.setDate(archive.getText());
    // The subtotal is always the sum of the components, so the stored one is not kept.
    (void)archive.getDouble();
    // Both integers stand before the parts in the file, so they are read now and held in locals
    // until the parts are set.
    const std::int16_t modified = archive.getInt();
    const std::int16_t active = archive.getInt();
    record.setMotherBoard(archive.getComponent<MotherBoard>());
    record.setMonitor(archive.getComponent<Monitor>());
    record.setDrives(archive.getCollection<DiskDrive>());
    record.setOtherUpgrades(archive.getCollection<OtherParts>());
    record.setKeyBoard(archive.getComponent<KeyBoard>());
    record.setSystemUnitCase(archive.getComponent<Case>());
    record.setMouse(archive.getComponent<Mouse>());
    record.setPrinterDevice(archive.getComponent<PrinterDevice>());
    record.setModem(archive.getComponent<Modem>());
    // Last, as every setter above marks the record modified.
    record.setModified(modified);
    record.setActive(active);
}

void storeOn(ArchiveWriter& archive, const StringObject& text) {
    archive.putStringRecord(text.text);
}

void loadFrom(ArchiveReader& archive, StringObject& text) {
    // Both lengths are taken as unsigned 16-bit numbers, so a count read as -25536 becomes 40000.
    const auto count = static_cast<std::uint16_t>(archive.getInt());
    const auto size = static_cast<std::uint16_t>(archive.getInt());
    // Widened first, as two 16-bit operands would multiply as int, and 65535 times 65535 is
    // 4294836225, more than a 32-bit int holds. A count of 12 and a size of 1 ask for 12 bytes.
    text.text = archive.getCntrData(std::size_t{count} * size);
}

void storeOn(ArchiveWriter& archive, const CollectionObject& collection) {
    archive.putCollectionRecord(collection.elements);
}

void loadFrom(ArchiveReader& archive, CollectionObject& collection) {
    // Unlike a string's lengths, this count is signed: -3 becomes 0 and no element is read.
    const int count = std::max<int>(archive.getInt(), 0);
    // Every element takes at least one byte, so a damaged count cannot make
    // the reader reserve more than the file could fill.
    collection.elements.reserve(std::min<std::size_t>(count, archive.remaining()));
    // The smaller reserve does not shorten this loop; only the reader stopping ends it early. The
    // test comes before each element, so whatever getObject returns as the reader stops is still
    // appended.
    for (int i = 0; i < count && !archive.stopped(); ++i)
        collection.elements.push_back(archive.getObject());
}

void storeOn(ArchiveWriter& archive, const MotherBoard& board) {
    archive.putText(board.type());
    archive.putText(board.manufacturer());
    archive.putText(board.clockSpeed());
    archive.putText(board.landmarkSpeed());
    archive.putDouble(board.exactPrice());
    archive.putText(board.maxRam());
    archive.putText(board.ram());
    archive.putText(board.cache());
    archive.putText(board.bios());
    archive.putInt(board.mathSockets());
    archive.putInt(board.expansionSlots());
}

// One read per statement fixes the order. Gathered as arguments of a single call, the reads could
// run in any order, as C++ leaves that open.
void loadFrom(ArchiveReader& archive, MotherBoard& board) {
    board.setType(archive.getText());
    board.setManufacturer(archive.getText());
    board.setClockSpeed(archive.getText());
    board.setLandmarkSpeed(archive.getText());
    board.setExactPrice(archive.getDouble());
    board.setMaxRam(archive.getText());
    board.setRam(archive.getText());
    board.setCache(archive.getText());
    board.setBios(archive.getText());
    board.setMathSockets(archive.getInt());
    board.setExpansionSlots(archive.getInt());
}

void storeOn(ArchiveWriter& archive, const Monitor& monitor) {
    archive.putText(monitor.name());
    archive.putText(monitor.manufacturer());
    // An object, not plain text like its neighbours, so loading takes it back with getComponent
    // rather than getText.
    archive.putObject(monitor.reservedText());
    archive.putText(monitor.resolution());
    archive.putDouble(monitor.dotPitch());
    archive.putDouble(monitor.exactPrice());
    archive.putText(monitor.screenSize());
    archive.putText(monitor.verticalFrequency());
}

void loadFrom(ArchiveReader& archive, Monitor& monitor) {
    monitor.setName(archive.getText());
    monitor.setManufacturer(archive.getText());
    monitor.setReservedText(archive.getComponent<StringObject>());
    monitor.setResolution(archive.getText());
    // Two doubles in a row: swapped on one side only, a dot pitch of 0.28 and a price of 300 would
    // change places with no read failing.
    monitor.setDotPitch(archive.getDouble());
    monitor.setExactPrice(archive.getDouble());
    monitor.setScreenSize(archive.getText());
    monitor.setVerticalFrequency(archive.getText());
}

// Fixed and floppy drives both begin with these seven fields, so a change here changes their
// records too.
void storeOn(ArchiveWriter& archive, const DiskDrive& drive) {
    archive.putText(drive.name());
    archive.putText(drive.manufacturer());
    archive.putText(drive.capacity());
    archive.putText(drive.diskSize());
    archive.putDouble(drive.accessTime());
    archive.putDouble(drive.exactPrice());
    archive.putInt(drive.isFloppy());
}

void loadFrom(ArchiveReader& archive, DiskDrive& drive) {
    drive.setName(archive.getText());
    drive.setManufacturer(archive.getText());
    drive.setCapacity(archive.getText());
    drive.setDiskSize(archive.getText());
    drive.setAccessTime(archive.getDouble());
    drive.setExactPrice(archive.getDouble());
    // The flag is taken from the file as it stands, not worked out from whether the object is a
    // fixed or a floppy drive.
    drive.setIsFloppy(archive.getInt());
}

void storeOn(ArchiveWriter& archive, const FixedDrive& drive) {
    // The cast picks the DiskDrive overload. Without it the call would match this very function
    // and recurse without end.
    storeOn(archive, static_cast<const DiskDrive&>(drive));
    archive.putObject(drive.spareObject1());
    archive.putObject(drive.spareObject2());
}

void loadFrom(ArchiveReader& archive, FixedDrive& drive) {
    loadFrom(archive, static_cast<DiskDrive&>(drive));
    drive.setSpareObject1(archive.getObject());
    drive.setSpareObject2(archive.getObject());
}

void storeOn(ArchiveWriter& archive, const FloppyDrive& drive) {
    storeOn(archive, static_cast<const DiskDrive&>(drive));
    archive.putText(drive.mediaCapacity());
}

void loadFrom(ArchiveReader& archive, FloppyDrive& drive) {
    loadFrom(archive, static_cast<DiskDrive&>(drive));
    drive.setMediaCapacity(archive.getText());
}

void storeOn(ArchiveWriter& archive, const OtherParts& part) {
    archive.putText(part.name());
    archive.putText(part.manufacturer());
    archive.putInt(part.quantity());
    archive.putDouble(part.unitPrice());
}

void loadFrom(ArchiveReader& archive, OtherParts& part) {
    part.setName(archive.getText());
    part.setManufacturer(archive.getText());
    part.setQuantity(archive.getInt());
    part.setUnitPrice(archive.getDouble());
}

void storeOn(ArchiveWriter& archive, const Case& part) {
    storeOn(archive, static_cast<const OtherParts&>(part));
    archive.putText(part.powerSupply());
    archive.putText(part.sizeType());
}

void loadFrom(ArchiveReader& archive, Case& part) {
    // As with the drives, the cast is what reaches the base overload. That call leaves the archive
    // just past the unit price, where the power supply text begins.
    loadFrom(archive, static_cast<OtherParts&>(part));
    part.setPowerSupply(archive.getText());
    part.setSizeType(archive.getText());
}

void storeOn(ArchiveWriter& archive, const KeyBoard& part) {
    storeOn(archive, static_cast<const OtherParts&>(part));
    archive.putInt(part.softTouch());
}

void loadFrom(ArchiveReader& archive, KeyBoard& part) {
    loadFrom(archive, static_cast<OtherParts&>(part));
    part.setSoftTouch(archive.getInt());
}

void storeOn(ArchiveWriter& archive, const Modem& part) {
    storeOn(archive, static_cast<const OtherParts&>(part));
    archive.putText(part.speed());
    archive.putInt(part.internal());
}

void loadFrom(ArchiveReader& archive, Modem& part) {
    loadFrom(archive, static_cast<OtherParts&>(part));
    // Speed is the first own field here but the second for mice and printers, so one pair cannot
    // serve as a pattern for another unchanged.
    part.setSpeed(archive.getText());
    part.setInternal(archive.getInt());
}

void storeOn(ArchiveWriter& archive, const Mouse& part) {
    storeOn(archive, static_cast<const OtherParts&>(part));
    archive.putText(part.resolution());
    archive.putText(part.speed());
}

void loadFrom(ArchiveReader& archive, Mouse& part) {
    loadFrom(archive, static_cast<OtherParts&>(part));
    part.setResolution(archive.getText());
    part.setSpeed(archive.getText());
}

void storeOn(ArchiveWriter& archive, const PrinterDevice& part) {
    storeOn(archive, static_cast<const OtherParts&>(part));
    archive.putText(part.printerHead());
    archive.putText(part.speed());
}

void loadFrom(ArchiveReader& archive, PrinterDevice& part) {
    loadFrom(archive, static_cast<OtherParts&>(part));
    // Both own fields are texts, as for mice and cases, so reading them in the wrong order would
    // just swap the values.
    part.setPrinterHead(archive.getText());
    part.setSpeed(archive.getText());
}

} // namespace zarv
