#pragma once

#include <string>

/// Texts with which the component dialogs fill their number fields.
namespace zarv::fieldText {

/// A price, two decimals, left-aligned in seven columns; rounded to the cent as
/// the quotation rounds it, so the field never shows another amount.
std::string price(double dollars);
/// A motherboard count.
std::string count(int value);
/// A drive's access time, one decimal.
std::string accessTime(double milliseconds);
/// A monitor's dot pitch, two decimals, right-aligned in four columns.
std::string dotPitch(double millimetres);
/// A quantity, left-aligned in four columns.
std::string quantity(int value);

} // namespace zarv::fieldText
