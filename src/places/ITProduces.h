#pragma once
// One product of a merchant, with its list price and its invitation price in yuan. A plain value; any thread.

#include <string>

#include "net/ITBaseModel.h"

struct ITProduces : ITBaseModel {
  std::string sellerId;
  std::string productName;
  std::string originalPrice;
  std::string presentPrice;
  std::string productImag;
  std::string productImageName;
  std::string comment;
  std::string sort;
  std::string productID;  // "id" on the wire

  static const ITModelTable& table();
};
