#pragma once

namespace zarv {

class ArchiveReader;
class ArchiveWriter;
class Case;
class CollectionObject;
class Computer;
class DiskDrive;
class FixedDrive;
class FloppyDrive;
class KeyBoard;
class Modem;
class Monitor;
class MotherBoard;
class Mouse;
class OtherParts;
class PrinterDevice;
class StringObject;

// Each class's record in a configuration file. `storeOn` writes the fields
// in file order; `loadFrom` reads them back in the same order into a blank
// object. A subclass's record is its base's followed by its own fields.

/// The configuration record, written without a tag in front.
void storeOn(ArchiveWriter& archive, const Computer& record);
/// Reads every field of the configuration record into `record`.
void loadFrom(ArchiveReader& archive, Computer& record);

/// A String's record.
void storeOn(ArchiveWriter& archive, const StringObject& text);
void loadFrom(ArchiveReader& archive, StringObject& text);
/// An OrdCollect's record.
void storeOn(ArchiveWriter& archive, const CollectionObject& collection);
void loadFrom(ArchiveReader& archive, CollectionObject& collection);
/// A motherboard's record.
void storeOn(ArchiveWriter& archive, const MotherBoard& board);
void loadFrom(ArchiveReader& archive, MotherBoard& board);
/// A monitor's record.
void storeOn(ArchiveWriter& archive, const Monitor& monitor);
void loadFrom(ArchiveReader& archive, Monitor& monitor);
/// The record every drive starts with.
void storeOn(ArchiveWriter& archive, const DiskDrive& drive);
void loadFrom(ArchiveReader& archive, DiskDrive& drive);
/// A fixed drive's record.
void storeOn(ArchiveWriter& archive, const FixedDrive& drive);
void loadFrom(ArchiveReader& archive, FixedDrive& drive);
/// A floppy drive's record.
void storeOn(ArchiveWriter& archive, const FloppyDrive& drive);
void loadFrom(ArchiveReader& archive, FloppyDrive& drive);
/// The record every other part starts with.
void storeOn(ArchiveWriter& archive, const OtherParts& part);
void loadFrom(ArchiveReader& archive, OtherParts& part);
/// A system unit case's record.
void storeOn(ArchiveWriter& archive, const Case& part);
void loadFrom(ArchiveReader& archive, Case& part);
/// A keyboard's record.
void storeOn(ArchiveWriter& archive, const KeyBoard& part);
void loadFrom(ArchiveReader& archive, KeyBoard& part);
/// A modem's record.
void storeOn(ArchiveWriter& archive, const Modem& part);
void loadFrom(ArchiveReader& archive, Modem& part);
/// A mouse's record.
void storeOn(ArchiveWriter& archive, const Mouse& part);
void loadFrom(ArchiveReader& archive, Mouse& part);
/// A printer's record.
void storeOn(ArchiveWriter& archive, const PrinterDevice& part);
void loadFrom(ArchiveReader& archive, PrinterDevice& part);

} // namespace zarv
